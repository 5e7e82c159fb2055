// The page's frame: the shared state, the error box, downloads and picked
// files, the tabs and the menus. Every rule, search and file format is the
// core's (the WebAssembly module); the page's scripts only move texts between
// the controls and the core.
'use strict';

const $ = (id) => document.getElementById(id);
let core = null;

// --- the error box: one modal box at a time, resolved when closed ---------
const errorQueue = [];
function showError(text) {
  return new Promise((resolve) => {
    errorQueue.push({ text, resolve });
    if (errorQueue.length === 1) openNextError();
  });
}
function openNextError() {
  const box = $('errorBox');
  $('errorText').textContent = errorQueue[0].text;
  box.showModal();
  $('errorOk').focus();
}
$('errorBox').addEventListener('close', () => {
  const done = errorQueue.shift();
  if (errorQueue.length) openNextError();
  if (done) done.resolve();
});

// --- a question with buttons of its own: the index of the one pressed --------
// Escape answers with the cancel button, which also has the focus first.
function askQuestion(text, buttons, cancel) {
  return new Promise((resolve) => {
    const box = $('questionBox');
    $('questionText').textContent = text;
    const row = $('questionButtons');
    // Not the box's returnValue: the browser empties it when Escape closes the box.
    let answer = cancel;
    row.replaceChildren(...buttons.map((caption, i) => {
      const b = document.createElement('button');
      b.type = 'button';
      b.textContent = caption;
      b.addEventListener('click', () => { answer = i; box.close(); });
      return b;
    }));
    box.addEventListener('close', () => resolve(answer), { once: true });
    box.showModal();
    row.children[cancel].focus();
  });
}

// --- saving and opening files --------------------------------------------
function download(bytes, name) {
  const url = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
  const a = document.createElement('a');
  a.href = url;
  a.download = name;
  document.body.appendChild(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(url), 1000);
}
// The bytes of a picked file, no more than `limit` of them: the core refuses
// a file larger than it accepts without the rest being read.
function pickFile(picker, limit) {
  return new Promise((resolve) => {
    picker.value = '';
    picker.onchange = async () => {
      const file = picker.files[0];
      if (!file) return resolve(null);
      resolve({ name: file.name, bytes: new Uint8Array(await file.slice(0, limit).arrayBuffer()) });
    };
    picker.click();
  });
}

// What the page last copied, also when the browser gives no clipboard.
let lastCopied = '';
async function copyText(text) {
  lastCopied = text;
  try { await navigator.clipboard.writeText(text); } catch (e) { /* no clipboard permission: the text stays in lastCopied */ }
}

// --- commands and their keys ---------------------------------------------------
// The core's shortcut ("Ctrl+N", "Return", "F2") as a key event has it.
function shortcutMatches(e, shortcut) {
  const parts = shortcut.split('+');
  const key = parts.pop();
  const ctrl = parts.includes('Ctrl'), shift = parts.includes('Shift');
  if ((e.ctrlKey || e.metaKey) !== ctrl || e.shiftKey !== shift || e.altKey) return false;
  return (key === 'Return' ? 'Enter' : key).toLowerCase() === e.key.toLowerCase();
}
const ariaKeys = (shortcut) => shortcut.replace('Ctrl', 'Control').replace('Return', 'Enter');
// A menu's commands as the core has them, those of the page's face; read once.
const menuRows = new Map();
function pageCommandsOf(menu) {
  if (!menuRows.has(menu.value)) menuRows.set(menu.value, core.menuCommands(menu).filter((c) => c.onPage));
  return menuRows.get(menu.value);
}
// A list's menu: its commands with `rows` rows and row `selected` selected
// (-1: none), each enabled as the core says, tied to `actions` by name.
function commandItems(menu, actions, rows, selected) {
  const items = [];
  for (const c of pageCommandsOf(menu)) {
    if (c.separatorBefore && items.length) items.push(null);
    items.push({ text: c.caption, keys: c.shortcut, action: actions[c.name],
                 disabled: !core.commandAvailable(menu, c.name, rows, selected) });
  }
  return items;
}
// A key that is one of the list's commands' shortcuts carries the command out
// where the core enables it; true when it was one.
function commandKey(e, menu, actions, rows, selected) {
  if (!(e.ctrlKey || e.metaKey)) return false;
  const c = pageCommandsOf(menu).find((c) => c.shortcut && shortcutMatches(e, c.shortcut));
  if (!c) return false;
  e.preventDefault();
  e.stopPropagation();
  if (core.commandAvailable(menu, c.name, rows, selected)) actions[c.name]();
  return true;
}

// --- the context menu --------------------------------------------------------
// One menu at a time: items {text, keys, action, disabled}, null a separator.
// It closes on a choice, Escape, Tab or a press elsewhere, and gives the
// keyboard back to `owner`.
let contextOwner = null, contextIgnoreUntil = 0;
function openContextMenu(items, x, y, owner) {
  const menu = $('contextMenu');
  menu.replaceChildren(...items.map((item) => {
    if (!item) { const hr = document.createElement('div'); hr.setAttribute('role', 'separator'); return hr; }
    const b = document.createElement('button');
    b.type = 'button';
    b.setAttribute('role', 'menuitem');
    b.textContent = item.text;
    b.disabled = !!item.disabled;
    if (item.keys) {
      b.setAttribute('aria-keyshortcuts', ariaKeys(item.keys));
      b.dataset.keys = item.keys;
      b.setAttribute('aria-label', item.text);
    }
    b.addEventListener('click', () => {
      // The release of the long press that opened the menu chooses nothing.
      if (performance.now() < contextIgnoreUntil) return;
      closeContextMenu();
      item.action();
    });
    return b;
  }));
  contextOwner = owner;
  // Measured at the page's corner, within the screen's width (a phone's
  // window grows to take in whatever sticks out of it).
  menu.style.left = menu.style.top = '0';
  menu.hidden = false;
  const w = menu.offsetWidth, h = menu.offsetHeight;
  const screen = document.documentElement;
  menu.style.left = Math.max(0, Math.min(x, screen.clientWidth - w)) + window.scrollX + 'px';
  menu.style.top = Math.max(0, Math.min(y, screen.clientHeight - h)) + window.scrollY + 'px';
  const first = menu.querySelector('button:not(:disabled)');
  (first || menu).focus();
}
function closeContextMenu(keepFocus) {
  const menu = $('contextMenu');
  if (menu.hidden) return;
  menu.hidden = true;
  if (!keepFocus && contextOwner && menu.contains(document.activeElement)) contextOwner.focus();
  contextOwner = null;
}
function buildContextMenu() {
  const menu = $('contextMenu');
  menu.addEventListener('keydown', (e) => {
    const items = [...menu.querySelectorAll('button:not(:disabled)')];
    const i = items.indexOf(document.activeElement);
    if (e.key === 'Escape') { closeContextMenu(); e.preventDefault(); e.stopPropagation(); }
    else if (e.key === 'Tab') closeContextMenu();
    else if (e.key === 'ArrowDown' && items.length) { items[(i + 1) % items.length].focus(); e.preventDefault(); }
    else if (e.key === 'ArrowUp' && items.length) { items[(i + items.length - 1) % items.length].focus(); e.preventDefault(); }
  });
  menu.addEventListener('focusout', (e) => { if (e.relatedTarget && !menu.contains(e.relatedTarget)) closeContextMenu(true); });
  document.addEventListener('pointerdown', (e) => { if (!menu.contains(e.target)) closeContextMenu(true); }, true);
  document.addEventListener('pointerup', () => {
    if (contextIgnoreUntil === Infinity) contextIgnoreUntil = performance.now() + 350;
  }, true);
}

// --- tabs and menus --------------------------------------------------------
function buildTabs() {
  const tabs = [...document.querySelectorAll('[role=tab]')];
  const show = (tab) => {
    for (const t of tabs) {
      const on = t === tab;
      t.setAttribute('aria-selected', on ? 'true' : 'false');
      t.tabIndex = on ? 0 : -1;
      $(t.getAttribute('aria-controls')).hidden = !on;
    }
    enableMenusForPage(tab.getAttribute('aria-controls'));
    tab.focus();
  };
  tabs.forEach((t, i) => {
    t.addEventListener('click', () => show(t));
    t.addEventListener('keydown', (e) => {
      if (e.key === 'ArrowRight') show(tabs[(i + 1) % tabs.length]);
      else if (e.key === 'ArrowLeft') show(tabs[(i + tabs.length - 1) % tabs.length]);
    });
  });
}
// The pages in tab order, as the core numbers them.
const PageIds = ['page-calc', 'page-check', 'page-program', 'page-planner'];
// The core says which commands the page in use enables: elsewhere they are
// disabled, their shortcuts with them.
let pageCommands = { valueMenu: true, exportStatTable: true };
function enableMenusForPage(pageId) {
  core.setPage([core.Page.Calc, core.Page.ParameterCheck, core.Page.ProgramCheck, core.Page.Planner][PageIds.indexOf(pageId)]);
  pageCommands = core.pageCommands();
  const on = pageCommands.valueMenu;
  const valueMenu = $('valueMenu');
  if (!on) valueMenu.open = false;
  valueMenu.classList.toggle('disabled', !on);
  valueMenu.querySelector('summary').setAttribute('aria-disabled', on ? 'false' : 'true');
  valueMenu.querySelectorAll('button').forEach((b) => { b.disabled = !on; });
  $('exportMenu').disabled = !pageCommands.exportStatTable;
}
// The menus stand in the page as the build wrote them from the core's rows:
// here each command is tied to what it does.
function buildMenus() {
  const menus = [...document.querySelectorAll('details.menu')];
  const closeAll = () => menus.forEach((m) => { m.open = false; });
  for (const m of menus) {
    m.querySelector('summary').addEventListener('click', (e) => { if (m.classList.contains('disabled')) e.preventDefault(); });
    m.addEventListener('toggle', () => {
      if (m.open) { menus.forEach((o) => { if (o !== m) o.open = false; }); m.querySelector('.menu-items button:not(:disabled)').focus(); }
    });
    m.addEventListener('keydown', (e) => {
      const items = [...m.querySelectorAll('.menu-items button:not(:disabled)')];
      const i = items.indexOf(document.activeElement);
      if (e.key === 'Escape') { m.open = false; m.querySelector('summary').focus(); }
      else if (e.key === 'Tab') m.open = false;
      else if (e.key === 'ArrowDown' && m.open) { items[(i + 1) % items.length].focus(); e.preventDefault(); }
      else if (e.key === 'ArrowUp' && m.open) { items[(i + items.length - 1) % items.length].focus(); e.preventDefault(); }
    });
    // The focus gone elsewhere (Tab, a click on another control) closes the menu.
    m.addEventListener('focusout', (e) => { if (m.open && e.relatedTarget && !m.contains(e.relatedTarget)) m.open = false; });
    m.querySelector('.menu-items').addEventListener('click', (e) => { if (e.target.closest('button')) closeAll(); });
  }
  // The value menu's presets in the core's order, their keys as the build wrote them.
  const presets = [...document.querySelectorAll('[data-preset]')];
  presets.forEach((b, i) => b.addEventListener('click', () => { if (pageCommands.valueMenu) applyPreset(i); }));
  document.addEventListener('keydown', (e) => {
    if (!(e.ctrlKey || e.metaKey)) return;
    const preset = presets.findIndex((b) => b.dataset.keys && shortcutMatches(e, b.dataset.keys));
    if (preset < 0 || document.querySelector('dialog[open]') || !pageCommands.valueMenu) return;
    e.preventDefault();
    applyPreset(preset);
  });
  $('aboutMenu').addEventListener('click', showAboutBox);
  document.addEventListener('click', (e) => { if (!e.target.closest('details.menu')) closeAll(); });
  $('exportMenu').addEventListener('click', () => { if (pageCommands.exportStatTable) exportStatTable(); });
  $('openSpeciesFileMenu').addEventListener('click', async () => {
    const file = await pickFile($('speciesFilePicker'), core.fileReadLimits().species);
    if (!file) return;
    const result = core.loadSpeciesBytes(file.bytes);
    if (!result.ok) return showError(result.message);
    document.querySelector('input[name=sortOrder][value="0"]').checked = true;
    showSpeciesTable();
  });
  $('rosterMenu').addEventListener('click', () => showRoster());
}

// --- Back closes the open box first ------------------------------------------
// On a phone, Back leaves the page. Each box the page opens (a dialog, a menu
// of the menu bar, the context menu) stands for an entry of the browser's
// history while it is open, so that Back closes the topmost box instead, and
// leaves the page only when none is open. A box closed another way (its
// button, Escape, a choice) takes its entry back, so that the next Back is not
// spent on nothing. The entries carry their number, counted from the entry the
// page opened on (a reload keeps the entry it was on).
const openBoxes = [];
const firstEntry = history.state?.korvaleBoxes ?? 0;
let boxEntries = 0, movingBack = false;
const isBoxOpen = (box) => (box.id === 'contextMenu' ? !box.hidden : box.open);
function noteBoxes(records) {
  for (const box of new Set(records.map((r) => r.target).filter((e) => e.matches('dialog, details.menu, #contextMenu')))) {
    const i = openBoxes.indexOf(box);
    if (isBoxOpen(box) && i < 0) openBoxes.push(box);
    else if (!isBoxOpen(box) && i >= 0) openBoxes.splice(i, 1);
  }
}
// One move through the history at a time: an entry pushed while a move back
// is under way would be taken by it.
function followBoxes() {
  if (movingBack) return;
  while (boxEntries < openBoxes.length) history.pushState({ korvaleBoxes: firstEntry + ++boxEntries }, '');
  if (boxEntries > openBoxes.length) {
    movingBack = true;
    history.go(openBoxes.length - boxEntries);
  }
}
// As Escape closes it: a dialog's cancel comes first (the question box answers
// with its cancel button), and a menu gives the keyboard back to its head.
function closeBox(box) {
  if (box.id === 'contextMenu') closeContextMenu();
  else if (box.tagName === 'DETAILS') { box.open = false; box.querySelector('summary').focus(); }
  else if (box.dispatchEvent(new Event('cancel', { cancelable: true }))) box.close();
}
// Followed a task later: the events of a box just closed (its answer, the
// focus given back) come first, and a box closed as another opens (F1 over a
// menu) keep the one entry.
let followQueued = false;
const boxWatch = new MutationObserver((records) => {
  noteBoxes(records);
  if (followQueued) return;
  followQueued = true;
  setTimeout(() => { followQueued = false; followBoxes(); }, 0);
});
// Every dialog and menu of the page, those it may make later too.
boxWatch.observe(document.body, { subtree: true, attributeFilter: ['open'] });
boxWatch.observe($('contextMenu'), { attributeFilter: ['hidden'] });
window.addEventListener('popstate', (e) => {
  const at = Math.max(0, (e.state?.korvaleBoxes ?? 0) - firstEntry);
  const ours = movingBack;
  movingBack = false;
  boxEntries = at;
  // The player's Back: the boxes above the entry now shown close, topmost first.
  if (!ours) for (const box of openBoxes.slice(at).reverse()) closeBox(box);
  noteBoxes(boxWatch.takeRecords());
  followBoxes();
});
// For the tests: the history holds an entry for each open box, and no more.
const boxesFollowed = () => !movingBack && !followQueued && boxEntries === openBoxes.length;
