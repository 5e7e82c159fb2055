// The list boxes: plain text rows, and the result lists of up to 65536 words.
'use strict';

// --- list boxes ----------------------------------------------------------
// A list of text rows, one selected; arrows, Home, End and the page keys
// move the selection, Enter or a double click activates it.
class ListBox {
  constructor(el, { onSelect, onActivate, onDelete } = {}) {
    this.el = el;
    this.rows = [];
    this.selected = -1;
    this.onSelect = onSelect;
    this.onActivate = onActivate;
    this.onDelete = onDelete;
    el.addEventListener('click', (e) => {
      const opt = e.target.closest('[role=option]');
      if (opt) this.select(Number(opt.dataset.index));
    });
    el.addEventListener('dblclick', (e) => {
      if (e.target.closest('[role=option]') && this.onActivate) this.onActivate(this.selected);
    });
    el.addEventListener('keydown', (e) => this.key(e));
  }
  key(e) {
    const n = this.rows.length;
    const page = Math.max(1, Math.floor(this.el.clientHeight / 18) - 1);
    let to = null;
    if (e.key === 'ArrowDown') to = Math.min(n - 1, this.selected + 1);
    else if (e.key === 'ArrowUp') to = Math.max(0, this.selected - 1);
    else if (e.key === 'Home') to = 0;
    else if (e.key === 'End') to = n - 1;
    else if (e.key === 'PageDown') to = Math.min(n - 1, this.selected + page);
    else if (e.key === 'PageUp') to = Math.max(0, this.selected - page);
    else if (e.key === 'Enter' && this.onActivate && this.selected >= 0) { this.onActivate(this.selected); e.preventDefault(); return; }
    else if (e.key === 'Delete' && this.onDelete) { this.onDelete(); e.preventDefault(); return; }
    else return;
    e.preventDefault();
    if (n > 0 && to !== null && to >= 0) this.select(to);
  }
  setRows(rows) {
    this.rows = rows.slice();
    this.selected = -1;
    this.render();
  }
  render() {
    const frag = document.createDocumentFragment();
    this.rows.forEach((text, i) => {
      const opt = document.createElement('div');
      opt.setAttribute('role', 'option');
      opt.id = this.el.id + '-' + i;
      opt.dataset.index = i;
      opt.setAttribute('aria-selected', i === this.selected ? 'true' : 'false');
      opt.textContent = text;
      frag.appendChild(opt);
    });
    this.el.replaceChildren(frag);
    this.el.removeAttribute('aria-activedescendant');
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
    if (!quiet && this.onSelect) this.onSelect(i);
  }
  add(text) { this.rows.push(text); this.render(); }
  removeSelected() {
    if (this.selected < 0) return;
    this.rows.splice(this.selected, 1);
    this.selected = -1; // as the desktop list: nothing selected after a deletion
    this.render();
  }
}

// A result list of up to 65536 words: only the rows in view exist in the
// document; rows are selected as in the desktop's list (Shift and Ctrl extend).
const RowHeight = 18;
class WordList {
  constructor(el, onActivate) {
    this.el = el;
    this.words = new Uint16Array(0);
    this.selected = new Set();
    this.current = -1;
    this.onActivate = onActivate;
    this.spacer = document.createElement('div');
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
      if (e.target.closest('[role=option]') && this.current >= 0) this.onActivate(this.words[this.current]);
    });
    el.addEventListener('keydown', (e) => {
      const n = this.words.length;
      // Ctrl+C copies the rows, Ctrl+I explains the candidates, as in the desktop's list.
      if ((e.ctrlKey || e.metaKey) && (e.key === 'c' || e.key === 'i') && this.onShortcut) { this.onShortcut(e.key); e.preventDefault(); return; }
      if (!n) return;
      const page = Math.max(1, Math.floor(el.clientHeight / RowHeight) - 1);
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
  range(a, b) {
    this.selected = new Set();
    for (let i = Math.min(a, b); i <= Math.max(a, b); ++i) this.selected.add(i);
    this.current = b;
  }
  scrollTo(i) {
    const top = i * RowHeight;
    if (top < this.el.scrollTop) this.el.scrollTop = top;
    else if (top + RowHeight > this.el.scrollTop + this.el.clientHeight) this.el.scrollTop = top + RowHeight - this.el.clientHeight;
  }
  setWords(words) {
    this.words = words;
    this.selected = new Set();
    this.current = -1;
    this.el.scrollTop = 0;
    this.spacer.style.height = words.length * RowHeight + 'px';
    this.paint();
  }
  paint() {
    const n = this.words.length;
    const first = Math.max(0, Math.floor(this.el.scrollTop / RowHeight) - 2);
    const last = Math.min(n, first + Math.ceil((this.el.clientHeight || 200) / RowHeight) + 4);
    const frag = document.createDocumentFragment();
    frag.appendChild(this.spacer);
    for (let i = first; i < last; ++i) {
      const opt = document.createElement('div');
      opt.setAttribute('role', 'option');
      opt.id = this.el.id + '-' + i;
      opt.dataset.index = i;
      opt.style.top = i * RowHeight + 'px';
      opt.setAttribute('aria-setsize', n);
      opt.setAttribute('aria-posinset', i + 1);
      opt.setAttribute('aria-selected', this.selected.has(i) ? 'true' : 'false');
      opt.textContent = core.wordText(this.words[i]);
      if (this.rowTip) opt.title = this.rowTip(this.words[i]);
      frag.appendChild(opt);
    }
    this.el.replaceChildren(frag);
    if (this.current >= first && this.current < last) this.el.setAttribute('aria-activedescendant', this.el.id + '-' + this.current);
    else this.el.removeAttribute('aria-activedescendant');
  }
  wordsToCopy() {
    if (!this.selected.size) return this.words;
    return Uint16Array.from([...this.selected].sort((a, b) => a - b).map((i) => this.words[i]));
  }
  currentWord() { return this.current >= 0 ? this.words[this.current] : null; }
}
