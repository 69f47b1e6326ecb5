# The demonstration lists and profile that the screenshot scripts share; sourced, not run.

# write_demo_lists DIR: the project and task lists, DIR/projects.txt and DIR/tasks.txt.
write_demo_lists() {
    printf '%s\r\n' "Внедрение CRM" "Мобильное приложение" "Портал поставщиков" "Складской учет" \
        "Внутренние работы" >"$1/projects.txt"
    printf '%s\r\n' "Анализ требований" "Программирование" "Тестирование" "Документация" \
        "Поддержка пользователей" "Совещание" >"$1/tasks.txt"
}

# write_demo_profile FILE DIR PROTOCOL USER NO_TASK INACTIVE INACTIVE_EXIT: a profile naming the
# lists in DIR and the protocol, with three shortcuts, recent entries and the reminders' time-outs
# in minutes (0: never).
write_demo_profile() {
    cat >"$1" <<EOF
[Paths]
Projects=$2/projects.txt
Tasks=$2/tasks.txt
Proto=$3

[Config]
UserName=$4
StatusTimeout=15
NoTaskTimeout=$5
InactiveTimeout=$6
InactiveExitTimeout=$7
WorkingTimeout=0
FirstLaunchProto=0
Topmost=0

[Shortcut]
0proj=Внедрение CRM
0task=Программирование
0img=7
1proj=Мобильное приложение
1task=Тестирование
1img=13
2proj=Внутренние работы
2task=Совещание
2img=14

[MRU]
Proj0=Внедрение CRM
Proj1=Мобильное приложение
Task0=Программирование
Task1=Тестирование

[Dialog]
x=24
y=24
EOF
}
