#!/usr/bin/env python3
"""Checks the help page: well-formed HTML5 with its sections, working links and pictures.

    check_help.py PATH/Zelta.html
"""

import html.parser
import os
import sys

VOID = {"area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta", "source", "track", "wbr"}
# Elements of the inline SVG that may close themselves.
SELF_CLOSING = {"rect", "circle", "line", "path", "image", "ellipse", "polygon", "polyline", "use"}
SECTIONS = {
    "start": "Первый запуск и настройки",
    "window": "Главное окно",
    "choose": "Выбор проекта и задачи",
    "menu": "Меню",
    "shortcuts": "Ярлыки",
    "tray": "Значок в области уведомлений",
    "idle": "Бездействие и напоминания",
    "reports": "Отчеты и экспорт",
    "editor": "Редактор протокола",
    "format": "Формат файла протокола",
    "files": "Где хранятся файлы и настройки",
    "zeltactl": "zeltactl",
}
# Texts the page must show as the program shows them.
REQUIRED_TEXTS = [
    "~/.config/Zelta/Zelta.conf",
    "~/.local/share/Zelta/",
    ".rejected",
    "Итого (2);4:23;",
    "Итого;;;4:23;",
    "04/03/2024;10:34;Выход;;;user1;",
    "zeltactl autostart on",
]
# Words that have no place in a finished user guide.
FORBIDDEN = ["TODO", "FIXME", "lorem ipsum"]


class Page(html.parser.HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.problems = []
        self.stack = []
        self.ids = {}
        self.links = []
        self.pictures = []
        self.headings = {}
        self.heading = None
        self.doctype = None
        self.lang = None
        self.charset = False
        self.title = ""
        self.in_title = False
        self.style = False
        self.text = []

    def where(self):
        return "line %d" % self.getpos()[0]

    def handle_decl(self, decl):
        self.doctype = decl

    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        if tag == "html":
            self.lang = a.get("lang")
        if tag == "meta" and (a.get("charset") or "").lower() == "utf-8":
            self.charset = True
        if tag == "style":
            self.style = True
        if tag == "title":
            self.in_title = True
        if "id" in a:
            if a["id"] in self.ids:
                self.problems.append("%s: id %s used twice" % (self.where(), a["id"]))
            self.ids[a["id"]] = tag
        if tag == "a" and "href" in a:
            self.links.append((a["href"], self.where()))
        if tag in ("img", "image"):
            src = a.get("src", a.get("href"))
            self.pictures.append((src, self.where()))
            if tag == "img" and "alt" not in a:
                self.problems.append("%s: picture %s without alt" % (self.where(), src))
        if tag in ("h2",):
            self.heading = a.get("id")
            self.headings[self.heading] = ""
        if tag not in VOID:
            self.stack.append((tag, self.where()))

    def handle_startendtag(self, tag, attrs):
        if tag not in VOID and tag not in SELF_CLOSING:
            self.problems.append("%s: <%s/> is not a void element" % (self.where(), tag))
        self.handle_starttag(tag, attrs)
        if tag not in VOID:
            self.stack.pop()

    def handle_endtag(self, tag):
        if tag in VOID:
            self.problems.append("%s: end tag of the void element %s" % (self.where(), tag))
            return
        if not self.stack or self.stack[-1][0] != tag:
            opened = self.stack[-1] if self.stack else ("nothing", "")
            self.problems.append("%s: </%s> closes <%s> opened at %s" % (self.where(), tag, *opened))
            return
        self.stack.pop()
        if tag == "title":
            self.in_title = False
        if tag == "h2":
            self.heading = None

    def handle_data(self, data):
        self.text.append(data)
        if self.in_title:
            self.title += data
        if self.heading is not None:
            self.headings[self.heading] += data


def main():
    path = sys.argv[1]
    with open(path, encoding="utf-8") as f:
        source = f.read()
    page = Page()
    page.feed(source)
    page.close()
    problems = page.problems
    if page.doctype is None or page.doctype.lower() != "doctype html":
        problems.append("the page does not start with <!DOCTYPE html>")
    if page.lang != "ru":
        problems.append("<html> lacks lang=\"ru\"")
    if not page.charset:
        problems.append("no <meta charset=\"utf-8\">")
    if not page.title.strip():
        problems.append("no title")
    if not page.style:
        problems.append("no inline stylesheet")
    for tag, where in page.stack:
        problems.append("<%s> opened at %s is never closed" % (tag, where))
    for section, heading in SECTIONS.items():
        if section not in page.headings:
            problems.append("section #%s is missing" % section)
        elif heading not in page.headings[section]:
            problems.append("section #%s is titled %r" % (section, page.headings[section]))
    for href, where in page.links:
        if href.startswith("#") and href[1:] not in page.ids:
            problems.append("%s: link to the missing anchor %s" % (where, href))
    folder = os.path.dirname(os.path.abspath(path))
    for src, where in page.pictures:
        if not src or not os.path.isfile(os.path.join(folder, src)):
            problems.append("%s: picture %s is not beside the page" % (where, src))
    text = "".join(page.text)
    for required in REQUIRED_TEXTS:
        if required not in text:
            problems.append("the page does not mention %r" % required)
    for word in FORBIDDEN:
        if word.lower() in source.lower():
            problems.append("the page mentions %r" % word)
    if problems:
        print("\n".join(problems))
        return 1
    print("ok: %d sections, %d links, %d pictures" % (len(page.headings), len(page.links), len(page.pictures)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
