// The list boxes: plain text rows, and the result lists of up to 65536 words.
'use strict';

// --- touch and the context menu --------------------------------------------
// On a touch screen two taps on one row within DoubleTapMs are a double click,
// and a finger held still on a row for LongPressMs a right click.
const DoubleTapMs = 400, LongPressMs = 500;
function watchTouch(el, { doubleTap, longPress }) {
  let last = null, timer = 0, start = null, held = false;
  const stop = () => { clearTimeout(timer); timer = 0; start = null; };
  el.addEventListener('pointerdown', (e) => {
    if (e.pointerType !== 'touch') return;
    stop();
    const opt = e.target.closest('[role=option]');
    start = { x: e.clientX, y: e.clientY };
    if (opt) timer = setTimeout(() => {
      stop();
      last = null;
      held = true;
      contextIgnoreUntil = Infinity; // until the finger is lifted
      longPress(opt, e.clientX, e.clientY);
    }, LongPressMs);
  });
  el.addEventListener('pointermove', (e) => {
    if (start && Math.hypot(e.clientX - start.x, e.clientY - start.y) > 10) stop();
  });
  el.addEventListener('pointercancel', stop);
  // Lifting the finger that opened the menu is no tap: the browser's click,
  // and the focus it would move out of the menu, are held back.
  el.addEventListener('touchend', (e) => { if (held) { held = false; e.preventDefault(); } });
  el.addEventListener('pointerup', (e) => {
    if (e.pointerType !== 'touch' || !start) return; // held, or moved: no tap
    stop();
    const opt = e.target.closest('[role=option]');
    if (!opt) return;
    const i = Number(opt.dataset.index);
    if (last && last.i === i && e.timeStamp - last.t <= DoubleTapMs) { last = null; doubleTap(i); }
    else last = { i, t: e.timeStamp };
  });
}
// A right click (or the menu key) on a list: the row under it is selected
// first, as the desktop's list does, and the list's menu opens there.
function watchContextMenu(el, list) {
  el.addEventListener('contextmenu', (e) => {
    e.preventDefault();
    const opt = e.target.closest('[role=option]');
    if (opt) list.pick(Number(opt.dataset.index));
    list.openMenu(opt, e.clientX, e.clientY);
  });
}
// The menu of a list, beside `opt` (or the point pressed): its commands as
// the core has them (list.menu), tied to list.actions by name.
function openListMenu(list, opt, x, y) {
  if (list.menu === undefined) return;
  const items = commandItems(list.menu, list.actions, ...list.menuState());
  if (!x && !y) {
    const r = (opt || list.el).getBoundingClientRect();
    x = r.left + 8; y = r.bottom;
  }
  openContextMenu(items, x, y, list.el);
}

// A screen too narrow for the rows' columns: the phone's layout of the style.
const narrowScreen = matchMedia('(max-width: 37.5em)');

// The button beside a list that opens the list's menu below it, as a long
// press on a row would (for the row selected, or for the list).
function attachMenuButton(list, button) {
  button.addEventListener('click', () => {
    const r = button.getBoundingClientRect();
    openContextMenu(commandItems(list.menu, list.actions, ...list.menuState()), r.right, r.bottom, button);
    button.setAttribute('aria-expanded', 'true');
  });
  // Whichever way the menu closes, the button says so.
  new MutationObserver(() => { if ($('contextMenu').hidden) button.setAttribute('aria-expanded', 'false'); })
    .observe($('contextMenu'), { attributes: true, attributeFilter: ['hidden'] });
}

// --- list boxes ----------------------------------------------------------
// A list of text rows, one selected; arrows, Home, End and the page keys
// move the selection, Enter or a double click activates it. With a `model`
// the rows and the selection are the core's (a list the player fills): the
// box shows them and has none of its own. With a `selection` only the
// selection is the core's (the species list: the rows are its names).
class ListBox {
  constructor(el, { onSelect, onActivate, onDelete, model, selection } = {}) {
    this.el = el;
    if (model) {
      this.model = model;
      Object.defineProperty(this, 'rows', { get: () => model.view().rows });
      Object.defineProperty(this, 'selected', { get: () => model.selected(), set: (i) => model.select(i) });
    } else {
      this.rows = [];
      if (selection) Object.defineProperty(this, 'selected', selection);
      else this.selected = -1;
    }
    this.onSelect = onSelect;
    this.onActivate = onActivate;
    this.onDelete = onDelete;
    el.addEventListener('click', (e) => {
      const opt = e.target.closest('[role=option]');
      if (opt) this.select(Number(opt.dataset.index));
    });
    el.addEventListener('dblclick', (e) => {
      if (performance.now() - this.tapped < 600) return; // the double tap has acted already
      if (e.target.closest('[role=option]') && this.onActivate) this.onActivate(this.selected);
    });
    el.addEventListener('keydown', (e) => this.key(e));
    watchTouch(el, {
      doubleTap: (i) => {
        this.select(i);
        this.tapped = performance.now();
        if (this.onActivate) this.onActivate(i);
      },
      longPress: (opt, x, y) => { this.pick(Number(opt.dataset.index)); this.openMenu(opt, x, y); },
    });
    watchContextMenu(el, this);
  }
  pick(i) { if (i !== this.selected) this.select(i); }
  openMenu(opt, x, y) { openListMenu(this, opt, x, y); }
  menuState() { return [this.model ? this.model.count() : this.rows.length, this.selected]; }
  // The selected row (every row when none is), or every row.
  copyRows(all) {
    const rows = this.rows, selected = this.selected;
    const copied = all || selected < 0 ? rows : [rows[selected]];
    if (copied.length) copyText(core.listCopyText(copied));
  }
  key(e) {
    if (this.menu !== undefined && commandKey(e, this.menu, this.actions, ...this.menuState())) return;
    // The keys step through the rows shown: every row, or those a filter left.
    const shown = this.visible;
    const n = shown ? shown.length : this.model ? this.model.count() : this.rows.length;
    const at = shown ? shown.indexOf(this.selected) : this.selected;
    const page = Math.max(1, Math.floor(this.el.clientHeight / 18) - 1);
    let to = null;
    if (e.key === 'ArrowDown') to = Math.min(n - 1, at + 1);
    else if (e.key === 'ArrowUp') to = Math.max(0, at - 1);
    else if (e.key === 'Home') to = 0;
    else if (e.key === 'End') to = n - 1;
    else if (e.key === 'PageDown') to = Math.min(n - 1, at + page);
    else if (e.key === 'PageUp') to = Math.max(0, at - page);
    else if (e.key === 'Enter' && this.onActivate && this.selected >= 0) { this.onActivate(this.selected); e.preventDefault(); return; }
    else if (e.key === 'Delete' && this.onDelete) { this.onDelete(); e.preventDefault(); return; }
    else return;
    e.preventDefault();
    if (n > 0 && to !== null && to >= 0) this.select(shown ? shown[to] : to);
  }
  // Only these rows (indexes, in order) shown; null shows every row.
  showOnly(rows) {
    this.visible = rows;
    const keep = rows && new Set(rows);
    [...this.el.children].forEach((opt, i) => { const hide = !!keep && !keep.has(i); if (opt.hidden !== hide) opt.hidden = hide; });
  }
  setRows(rows) {
    this.rows = rows.slice();
    this.selected = -1;
    this.visible = null;
    this.render();
  }
  render() {
    // The core's list as it is now: rows, each row's title, the rows marked.
    const view = this.model ? this.model.view() : { rows: this.rows, selected: this.selected };
    const rows = view.rows, selected = view.selected;
    // Rows the list already shows as they are (the build wrote the first rows
    // of the species list into the page) are kept: made again they would be
    // laid out again.
    const shown = this.el.children;
    const same = (opt, i) => opt.textContent === rows[i] && opt.id === this.el.id + '-' + i &&
      opt.getAttribute('aria-selected') === (i === selected ? 'true' : 'false');
    // On a narrow screen a row with parts shows them as cells, each under its label.
    const cells = view.cells && narrowScreen.matches ? view.cells : null;
    let kept = 0;
    if (!this.rowTitle && !this.model)
      while (kept < shown.length && kept < rows.length && same(shown[kept], kept)) ++kept;
    if (shown.length > kept) {
      // The rows after the kept ones go at once, however many there are.
      const rest = document.createRange();
      rest.setStartBefore(shown[kept]);
      rest.setEndAfter(this.el.lastChild);
      rest.deleteContents();
    }
    const frag = document.createDocumentFragment();
    for (let i = kept; i < rows.length; ++i) {
      const text = rows[i];
      const opt = document.createElement('div');
      opt.setAttribute('role', 'option');
      opt.id = this.el.id + '-' + i;
      opt.dataset.index = i;
      opt.setAttribute('aria-selected', i === selected ? 'true' : 'false');
      if (cells) opt.appendChild(rowCells(cells[i]));
      else opt.textContent = text;
      if (this.rowTitle) opt.title = this.rowTitle(text);
      if (view.titles && view.titles[i]) opt.title = view.titles[i];
      // A row the totals leave out, greyed, its title saying why.
      if (view.marked && view.marked[i]) opt.className = 'marked';
      frag.appendChild(opt);
    }
    this.el.appendChild(frag);
    if (selected >= 0 && shown[selected]) this.el.setAttribute('aria-activedescendant', shown[selected].id);
    else this.el.removeAttribute('aria-activedescendant');
    this.showTip();
  }
  // The chosen row's tool tip also stands in a line below the list, for a
  // finger, which has no hover.
  showTip() {
    if (!this.tipLine) return;
    const opt = this.selected >= 0 ? this.el.children[this.selected] : null;
    const tip = opt ? opt.title : '';
    if (this.tipLine.textContent !== tip) this.tipLine.textContent = tip;
  }
  // The selection as the core has it now, after a change the page did not make.
  showSelection() {
    const selected = this.selected;
    for (const opt of this.el.querySelectorAll('[aria-selected=true]')) opt.setAttribute('aria-selected', 'false');
    const opt = this.el.children[selected];
    if (opt) {
      opt.setAttribute('aria-selected', 'true');
      this.el.setAttribute('aria-activedescendant', opt.id);
    } else {
      this.el.removeAttribute('aria-activedescendant');
    }
    this.showTip();
  }
  select(i, quiet) {
    const old = this.el.children[this.selected];
    if (old) old.setAttribute('aria-selected', 'false');
    this.selected = i;
    const opt = this.el.children[i];
    if (opt) {
      opt.setAttribute('aria-selected', 'true');
      this.el.setAttribute('aria-activedescendant', opt.id);
      opt.scrollIntoView({ block: 'nearest' });
    } else {
      this.el.removeAttribute('aria-activedescendant');
    }
    this.showTip();
    if (!quiet && this.onSelect) this.onSelect(i);
  }
}

// A row's parts, each value under its label: {label, value} as the core names them.
function rowCells(parts) {
  const line = document.createElement('span');
  line.className = 'row-cells';
  for (const { label, value } of parts) {
    const cell = document.createElement('span');
    const l = document.createElement('span'), v = document.createElement('span');
    l.className = 'cell-label';
    l.textContent = label;
    v.className = 'cell-value';
    v.textContent = value;
    cell.append(l, ' ', v);
    line.appendChild(cell);
  }
  return line;
}

// A result list of up to 65536 words: only the rows in view exist in the
// document; rows are selected as in the desktop's list (Shift and Ctrl extend).
// The row height is the style's (taller where the pointer is a finger, and
// with the reader's text size), measured once a list first needs it.
let rowHeight = 0;
function rowHeightNow() {
  if (!rowHeight) {
    const probe = document.createElement('div');
    probe.style.cssText = 'position:absolute;visibility:hidden;height:var(--row)';
    document.body.appendChild(probe);
    rowHeight = probe.getBoundingClientRect().height || 18;
    probe.remove();
  }
  return rowHeight;
}
class WordList {
  constructor(el, onActivate) {
    this.el = el;
    this.words = new Uint16Array(0);
    this.selected = new Set();
    this.current = -1;
    this.onActivate = onActivate;
    this.spacer = document.createElement('div');
    // The rows in view by index: a row stays the same element while it is in
    // view, so that the second click of a double click lands where the first did.
    this.shown = new Map();
    el.appendChild(this.spacer);
    el.addEventListener('scroll', () => this.paint());
    el.addEventListener('click', (e) => {
      const opt = e.target.closest('[role=option]');
      if (!opt) return;
      const i = Number(opt.dataset.index);
      if (e.shiftKey && this.current >= 0) this.range(this.current, i);
      else if (e.ctrlKey || e.metaKey) { this.selected.has(i) ? this.selected.delete(i) : this.selected.add(i); this.current = i; }
      else { this.selected = new Set([i]); this.current = i; }
      this.paint();
    });
    el.addEventListener('dblclick', (e) => {
      if (performance.now() - this.tapped < 600) return; // the double tap has acted already
      if (e.target.closest('[role=option]') && this.current >= 0) this.onActivate(this.words[this.current]);
    });
    watchTouch(el, {
      doubleTap: (i) => {
        this.pick(i);
        this.tapped = performance.now();
        this.onActivate(this.words[i]);
      },
      longPress: (opt, x, y) => { this.pick(Number(opt.dataset.index)); this.openMenu(opt, x, y); },
    });
    watchContextMenu(el, this);
    el.addEventListener('keydown', (e) => {
      const n = this.words.length;
      // The menu's keys, as in the desktop's list.
      if (this.menu !== undefined && commandKey(e, this.menu, this.actions, ...this.menuState())) return;
      if (!n) return;
      const page = Math.max(1, Math.floor(el.clientHeight / rowHeightNow()) - 1);
      let to = null;
      if (e.key === 'ArrowDown') to = Math.min(n - 1, this.current + 1);
      else if (e.key === 'ArrowUp') to = Math.max(0, this.current - 1);
      else if (e.key === 'Home') to = 0;
      else if (e.key === 'End') to = n - 1;
      else if (e.key === 'PageDown') to = Math.min(n - 1, this.current + page);
      else if (e.key === 'PageUp') to = Math.max(0, this.current - page);
      else if (e.key === 'Enter' && this.current >= 0) { this.onActivate(this.words[this.current]); e.preventDefault(); return; }
      else if ((e.ctrlKey || e.metaKey) && e.key === 'a') { this.range(0, n - 1); e.preventDefault(); this.paint(); return; }
      else return;
      e.preventDefault();
      if (e.shiftKey && this.current >= 0) { const from = this.anchor ?? this.current; this.range(from, to); this.anchor = from; }
      else { this.selected = new Set([to]); this.anchor = undefined; }
      this.current = to;
      this.scrollTo(to);
      this.paint();
    });
  }
  // A row pressed with the right button, or held: selected alone unless it is
  // selected already.
  pick(i) {
    if (!this.selected.has(i)) this.selected = new Set([i]);
    this.current = i;
    this.paint();
  }
  openMenu(opt, x, y) { openListMenu(this, opt, x, y); }
  menuState() { return [this.words.length, this.current]; }
  range(a, b) {
    this.selected = new Set();
    for (let i = Math.min(a, b); i <= Math.max(a, b); ++i) this.selected.add(i);
    this.current = b;
  }
  scrollTo(i) {
    const top = i * rowHeightNow();
    if (top < this.el.scrollTop) this.el.scrollTop = top;
    else if (top + rowHeightNow() > this.el.scrollTop + this.el.clientHeight) this.el.scrollTop = top + rowHeightNow() - this.el.clientHeight;
  }
  setWords(words) {
    this.words = words;
    this.selected = new Set();
    this.current = -1;
    this.el.scrollTop = 0;
    this.spacer.style.height = words.length * rowHeightNow() + 'px';
    for (const opt of this.shown.values()) opt.remove();
    this.shown.clear();
    this.paint();
  }
  paint() {
    const n = this.words.length;
    const first = Math.max(0, Math.floor(this.el.scrollTop / rowHeightNow()) - 2);
    const last = Math.min(n, first + Math.ceil((this.el.clientHeight || 200) / rowHeightNow()) + 4);
    for (const [i, opt] of this.shown)
      if (i < first || i >= last) { opt.remove(); this.shown.delete(i); }
    for (let i = first; i < last; ++i) {
      let opt = this.shown.get(i);
      if (!opt) {
        opt = document.createElement('div');
        opt.setAttribute('role', 'option');
        opt.id = this.el.id + '-' + i;
        opt.dataset.index = i;
        opt.style.top = i * rowHeightNow() + 'px';
        opt.setAttribute('aria-setsize', n);
        opt.setAttribute('aria-posinset', i + 1);
        opt.textContent = core.wordText(this.words[i]);
        if (this.rowTip) opt.title = this.rowTip(this.words[i]);
        this.shown.set(i, opt);
        this.el.appendChild(opt);
      }
      const selected = this.selected.has(i) ? 'true' : 'false';
      if (opt.getAttribute('aria-selected') !== selected) opt.setAttribute('aria-selected', selected);
    }
    // The current row's tool tip also stands in a line below the list, for a
    // finger, which has no hover.
    if (this.tipLine) {
      const tip = this.current >= 0 && this.current < n && this.rowTip ? this.rowTip(this.words[this.current]) : '';
      if (this.tipLine.textContent !== tip) this.tipLine.textContent = tip;
    }
    if (this.current >= first && this.current < last) this.el.setAttribute('aria-activedescendant', this.el.id + '-' + this.current);
    else this.el.removeAttribute('aria-activedescendant');
  }
  wordsToCopy() {
    if (!this.selected.size) return this.words;
    return Uint16Array.from([...this.selected].sort((a, b) => a - b).map((i) => this.words[i]));
  }
  currentWord() { return this.current >= 0 ? this.words[this.current] : null; }
}

// --- the lists the player fills ----------------------------------------------
// The observation list and the defeat list are the open creature's, held by
// the core: a list box is told of each change and shows the rows again.
function coreList(kind) {
  return {
    view: () => core.listView(kind),
    count: () => core.listState(kind).count,
    selected: () => core.listState(kind).selected,
    // A row gone meanwhile (another tab's change not yet shown) selects none.
    select: (i) => core.selectListRow(kind, i < core.listState(kind).count ? i : -1),
  };
}
// Changes come from inside the core's calls: the box is painted once after
// them, as the call returns.
function followList(kind, box, after) {
  let rows = false, queued = false;
  core.setListListener(kind, (what) => {
    rows ||= what === 'rows';
    if (queued) return;
    queued = true;
    queueMicrotask(() => {
      queued = false;
      if (rows) box.render(); else box.showSelection();
      rows = false;
      after();
    });
  });
}

// --- the lists' files -------------------------------------------------------
// What a save writes, or why it refuses, is the core's: a file the list could
// not read back whole is not written. An observation file names the species
// of the open creature's rows.
function saveList(kind) {
  const save = core.saveListFile(kind);
  if (!save.ok) return showError(save.message);
  download(save.bytes, core.listDefaultFileName(kind));
  core.listSaved(kind);
}
// A read file goes into the open creature's list; a list that holds rows asks
// first with the answers the core offers (置き換える / 後ろに追加 / キャンセル,
// no 後ろに追加 for another species' file).
async function loadList(kind, picker) {
  const file = await pickFile(picker, core.fileReadLimits().list);
  if (!file) return;
  const loaded = new core.LoadedList(kind, file.bytes, file.name);
  try {
    if (!loaded.ok()) return showError(loaded.message());
    let choice = core.ListLoadChoice.Replace;
    if (loaded.ask()) {
      const choices = loaded.choices();
      const captions = core.listLoadChoiceCaptions();
      const answer = await askQuestion(loaded.message(), choices.map((c) => captions[c.value]), choices.length - 1);
      choice = choices[answer];
    }
    const outcome = loaded.apply(choice);
    if (outcome.refused) return showError(outcome.refused);
    // The species the file names is selected with its rows.
    if (outcome.changed && outcome.selectRow >= 0) speciesList.select(outcome.selectRow);
  } finally {
    loaded.delete();
  }
}
