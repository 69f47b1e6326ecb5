# Helpers of the tests that drive a real program on a private X server with xdotool. The sourcing
# script defines fail (report and exit), shot (keep a picture), focus, shown (how many windows of
# the program are on screen) and, before the main window's helpers run, main.

# wait_for SECONDS DESCRIPTION COMMAND...: polls COMMAND until it succeeds.
wait_for() {
    local seconds=$1 what=$2
    shift 2
    local deadline=$((SECONDS + seconds))
    until "$@" 2>/dev/null; do
        [ $SECONDS -lt $deadline ] || fail "no $what within $seconds s"
        sleep 0.2
    done
}

# The visible window whose whole name is NAME (the newest, if several).
window() { xdotool search --onlyvisible --name "^$1\$" | tail -1; }
has_window() { [ -n "$(window "$1")" ]; }
no_window() { [ -z "$(window "$1")" ]; }

# click_at WINDOW X Y WIDTH HEIGHT: clicks the point (X, Y) of a WIDTH x HEIGHT grid laid over the
# window, scaled to the window's size.
click_at() {
    local id=$1 x=$2 y=$3 w=$4 h=$5 X Y WIDTH HEIGHT SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$id")"
    xdotool mousemove --sync $((X + x * WIDTH / w)) $((Y + y * HEIGHT / h)) click 1
}

# A pop-up menu or list adds a window.
more_than() { [ "$(shown)" -gt "$1" ]; }
at_most() { [ "$(shown)" -le "$1" ]; }

contains() { grep -qF -- "$2" "$1"; }

# The main window's title carries the time of day.
main_window() { xdotool search --onlyvisible --name '^Верталь - Time' | head -1; }
has_main_window() { [ -n "$(main_window)" ]; }

# The main window's menu: Меню → Правка → Список проектов (DOWNS 0) or Список задач (1); TEXT is
# added in the list editor CAPTION and OK must put it into FILE.
add_to_list() {
    local downs=$1 caption=$2 text=$3 file=$4 editor before
    focus "$main"
    before=$(shown)
    click_at "$main" 165 59 181 66
    wait_for 15 "menu" more_than "$before"
    xdotool key Down Down Down Right
    for ((i = 0; i < downs; ++i)); do xdotool key Down; done
    xdotool key Return
    wait_for 15 "list editor \"$caption\"" has_window "$caption"
    editor=$(window "$caption")
    focus "$editor"
    # Driven by the keyboard from the list, which fills the middle of the editor whatever its
    # layout: Tab goes on to the text field, and once text is typed, with nothing selected, the
    # next button that takes the focus is "Добавить" ("Изменить" and "Удалить" are disabled).
    # Return in the list ends the editor with OK.
    click_at "$editor" 1 1 2 2
    xdotool key Tab
    xdotool type --delay 50 "$text"
    xdotool key Tab space
    shot "editor-$text"
    click_at "$editor" 1 1 2 2
    xdotool key Return
    wait_for 15 "\"$text\" in $file" contains "$file" "$text"
}

# Picks the first entry of the main window's list at template height Y.
pick() {
    focus "$main"
    local before
    before=$(shown)
    click_at "$main" 91 "$1" 181 66
    wait_for 15 "drop-down list" more_than "$before"
    xdotool key Down Return
    wait_for 15 "closed drop-down list" at_most "$before"
}
