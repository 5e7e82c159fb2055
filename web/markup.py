"""The page's controls written from the core's tables of what both faces show
(its pageTables() binding): web/page/index.html holds the structure, with a
placeholder wherever a row of the tables goes, and what of it:

  {{levelEdit}}              a control's attributes: id, aria-label, title; for a
                             field its first text, width and checks, for an
                             up-down its field and range
  {{levelEdit.text}}         its text, without the desktop's access keys
  {{levelEdit.name}}         its accessible name (a heading over an output)
  {{levelUpDown.buttons}}    an up-down's two step buttons
  {{levelOutlookTable.headings}}, {{readingsTable.columnheaders}}  a table's headings
  {{fileMenu.text}}, {{fileMenu.items}}  a menu's caption, its commands of the page's face
  {{checkResultMenu.copy.text}}  a command's caption (a button standing in for it)
  {{checkResultMenu.button}} the button beside a list that opens its menu
  {{phone.sheetTitle}}, .filterName, .noSpecies  what a narrow screen shows besides
  {{tab-calc}}, {{tab-calc.text}}  a page's tab: its hint, name and short caption; its caption
  {{roster.title}}, .empty, .headings, .buttons  the roster window's
  <!--CALC-GRID-->           the calculation page's grid of stats and columns,
                             each control in the cell its row names
  {{dialog.ok}}, .cancel, .close, .help, .error, .question  the boxes' buttons and captions

A placeholder that names no row, or a row of a surface that the markup leaves
out, is a mismatch: the build stops."""
import html
import re

# The pages' tabs in the core's page order.
PAGE_TABS = ["tab-calc", "tab-check", "tab-program", "tab-planner"]
# The menus the page's menu bar shows; the lists' context menus are made from
# their rows when they open.
MENU_BAR = ["fileMenu", "valueMenu", "helpMenu"]
# The rows of the page's surfaces the markup has no place for, and why.
NOT_ON_PAGE = {
    # The page's help window shows its keyword field beside 目次 at all times:
    # there is no tab that switches to it.
    "helpKeywordTab",
}
# The species list's rows the first frame holds (13 of 24 px in its 312 px, 6
# on a touch screen): every row written here is laid out before the first
# paint. The start-up adds the others.
FIRST_ROWS = 16


class Mismatch(Exception):
    """The markup and the tables disagree: args[0] lists where."""


def esc(text):
    return html.escape(text, quote=True)


def aria_keys(shortcut):
    return shortcut.replace("Ctrl", "Control").replace("Return", "Enter")


def control(tables, name):
    for surface in tables["surfaces"]:
        for c in surface["controls"]:
            if c["name"] == name:
                return c
    raise KeyError(name)


def attributes(c):
    out = [("id", c["name"])]
    if c["accessibleName"]:
        out.append(("aria-label", c["accessibleName"]))
    if c["hint"]:
        out.append(("title", c["hint"]))
    if c["kind"] == "Field":
        if c["text"]:
            out.append(("value", c["text"]))
        if c["maxLength"]:
            out.append(("maxlength", str(c["maxLength"])))
        if c["checks"]:
            out.append(("data-checks", str(c["checks"])))
        # Numbers only: a phone shows its number pad.
        out.append(("inputmode", "numeric"))
    if c["kind"] == "UpDown":
        out += [("data-for", c["buddy"]), ("data-min", str(c["min"])), ("data-max", str(c["max"]))]
    return " ".join('%s="%s"' % (k, esc(v)) for k, v in out)


def menu_item(attrs, caption, shortcut, name=""):
    # The key shown beside the caption is no part of the item's name.
    if shortcut:
        name = name or caption
        attrs += ['aria-keyshortcuts="%s"' % esc(aria_keys(shortcut)), 'data-keys="%s"' % esc(shortcut)]
    if name:
        attrs.append('aria-label="%s"' % esc(name))
    return '<button type="button" %s>%s</button>' % (" ".join(attrs), esc(caption))


def menu_items(tables, menu):
    out = []
    if menu["name"] == "valueMenu":
        # The presets in the core's order, under the heading of their submenu.
        submenu = ""
        for p in tables["valueMenu"]:
            if p["submenu"] and p["submenu"] != submenu:
                out.append('<span class="menu-head">%s</span>' % esc(p["submenu"]))
            submenu = p["submenu"]
            name = p["submenu"] + " " + p["caption"] if p["submenu"] else ""
            out.append(menu_item(['id="%s"' % esc(p["name"]), 'data-preset="%s"' % esc(p["name"])],
                                 p["caption"], p["shortcut"], name))
        return "".join(out)
    for c in menu["commands"]:
        if not c["onPage"]:
            continue
        if c["separatorBefore"] and out:
            out.append('<div role="separator"></div>')
        out.append(menu_item(['id="%sMenu"' % esc(c["name"]), 'data-command="%s"' % esc(c["name"])],
                             c["caption"], c["shortcut"]))
    return "".join(out)


def roster_buttons(tables):
    out = []
    for c in tables["rosterCommands"]:
        attrs = 'type="button" id="%s"' % esc(c["name"])
        if c["shortcut"]:
            attrs += ' title="%s" aria-keyshortcuts="%s"' % (esc(c["shortcut"]), esc(aria_keys(c["shortcut"])))
        out.append("<button %s>%s</button>" % (attrs, esc(c["caption"])))
    return "".join(out)


def grid_control(c):
    if c["kind"] == "Field":
        return '<input class="num" %s>' % attributes(c)
    if c["kind"] == "Output":
        return "<output %s>%s</output>" % (attributes(c), esc(c["caption"]))
    return "<span %s>%s</span>" % (attributes(c), esc(c["caption"]))


def calc_grid(tables, used):
    """The calculation page's grid: a heading over each column, a caption before
    each row, each cell's controls (a cell of two results each under its caption)."""
    cells = {}
    for surface in tables["surfaces"]:
        if surface["name"] == "calcPage":
            for c in surface["controls"]:
                if c["gridRow"] >= 0 or c["gridColumn"] >= 0:
                    cells.setdefault((c["gridRow"], c["gridColumn"]), []).append(c)
                    used.add(c["name"])
    rows = max(r for r, _ in cells) + 1
    columns = max(k for _, k in cells) + 1
    head = "".join("<th %s>%s</th>" % (attributes(c), esc(c["caption"]))
                   for k in range(columns) for c in cells.get((-1, k), []))
    body = []
    for r in range(rows):
        tds = []
        for k in range(columns):
            inside = "".join(grid_control(c) for c in cells.get((r, k), []))
            if len(cells.get((r, k), [])) > 1:
                inside = '<span class="pair">%s</span>' % inside
            # The column's heading, which a screen too narrow for the columns
            # shows over each cell.
            label = "".join(c["caption"] for c in cells.get((-1, k), []))
            tds.append('<td data-label="%s">%s</td>' % (esc(label), inside))
        caption = "".join("<th %s>%s</th>" % (attributes(c), esc(c["caption"])) for c in cells.get((r, -1), []))
        body.append("<tr>%s%s</tr>" % (caption, "".join(tds)))
    return "<thead><tr><td></td>%s</tr></thead><tbody>%s</tbody>" % (head, "".join(body))


def rows_of(tables):
    rows = {}
    for surface in tables["surfaces"]:
        for c in surface["controls"]:
            rows[c["name"]] = ("control", c)
    for m in tables["menus"]:
        rows[m["name"]] = ("menu", m)
        for c in m["commands"]:
            rows[m["name"] + "." + c["name"]] = ("command", c)
    for tab, p in zip(PAGE_TABS, tables["pages"]):
        rows[tab] = ("page", p)
    rows["roster"] = ("roster", None)
    rows["dialog"] = ("dialog", tables["dialog"])
    rows["phone"] = ("phone", tables["phone"])
    return rows


def expand(tables, name, kind, row, part):
    """What the placeholder stands for, or None for a part the row has not."""
    if kind == "control":
        if part == "":
            return attributes(row)
        if part == "text":
            return esc(row["caption"])
        if part == "name":
            return esc(row["accessibleName"])
        if part == "buttons" and row["kind"] == "UpDown":
            return "".join('<button type="button" tabindex="-1" aria-label="%s">%s</button>'
                           % (esc(row["accessibleName"] + side), arrow) for arrow, side in (("▲", " 上"), ("▼", " 下")))
        if part == "headings" and name == "levelOutlookTable":
            return "".join("<th>%s</th>" % esc(h) for h in tables["levelHeadings"])
        if part == "columnheaders" and name == "readingsTable":
            return "".join('<span role="columnheader">%s</span>' % esc(h) for h in tables["readingsHeadings"])
    elif kind == "menu":
        if part == "text":
            return esc(row["caption"])
        if part == "items":
            return menu_items(tables, row)
        if part == "button" and row["buttonName"]:
            # For a finger, which has no right button: the list's menu without a long press.
            return ('<button type="button" class="list-menu" id="%sButton" aria-haspopup="menu" aria-expanded="false" '
                    'aria-label="%s">%s</button>' % (esc(name), esc(row["buttonName"]), esc(tables["phone"]["menuButton"])))
    elif kind == "command":
        if part == "text":
            return esc(row["caption"])
    elif kind == "page":
        if part == "":
            # A phone's bar shows the short caption (data-bar); the tab keeps its name.
            return 'id="%s" title="%s" aria-label="%s" data-bar="%s"' % (
                esc(name), esc(row["hint"]), esc(row["caption"]), esc(row["barCaption"]))
        if part == "text":
            return esc(row["caption"])
    elif kind in ("dialog", "phone"):
        if part in row:
            return esc(row[part])
    elif kind == "roster":
        if part == "title":
            return esc(tables["rosterTitle"])
        if part == "empty":
            return esc(tables["rosterEmptyText"])
        if part == "headings":
            return "".join("<th>%s</th>" % esc(h) for h in tables["rosterHeadings"])
        if part == "buttons":
            return roster_buttons(tables)
    return None


def write(template, tables, sorts, names):
    """The page's markup with every placeholder written from the tables, the
    sort buttons and the species list's first rows; raises Mismatch."""
    rows = rows_of(tables)
    used, with_id, faults = set(), set(), []

    def placeholder(match):
        key = match.group(1)
        name, part = key, ""
        if key not in rows and "." in key:
            name, part = key.rsplit(".", 1)
        if name not in rows:
            faults.append("{{%s}} names no row of the core's tables" % key)
            return match.group(0)
        used.add(name)
        if part == "":
            if name in with_id:
                faults.append("{{%s}} stands twice: an id names one element" % key)
            with_id.add(name)
        kind, row = rows[name]
        text = expand(tables, name, kind, row, part)
        if text is None:
            faults.append("{{%s}} names nothing a %s row has" % (key, kind))
            return match.group(0)
        return text

    page = re.sub(r"\{\{([\w.\-]+)\}\}", placeholder, template)
    page = page.replace("<!--CALC-GRID-->", calc_grid(tables, used))
    for surface in tables["surfaces"]:
        for c in surface["controls"]:
            if c["name"] not in used and c["name"] not in NOT_ON_PAGE:
                faults.append("%s's row %s stands nowhere in the markup" % (surface["name"], c["name"]))
    for name in MENU_BAR + PAGE_TABS:
        if name not in used:
            faults.append("%s stands nowhere in the markup" % name)
    if faults:
        raise Mismatch(faults)

    buttons = "".join('<label><input type="radio" name="sortOrder" value="%d"%s> %s</label>'
                      % (i, " checked" if i == 0 else "", esc(n)) for i, n in enumerate(sorts))
    species = "".join('<div role="option" id="speciesList-%d" data-index="%d" aria-selected="false">%s</div>'
                      % (i, i, esc(n)) for i, n in enumerate(names[:FIRST_ROWS]))
    return page.replace("<!--SORT-BUTTONS-->", buttons).replace("<!--SPECIES-ROWS-->", species)
