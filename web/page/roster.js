// The player's creatures: the core's roster kept in the browser's store at
// each change, shared with the page's other tabs, opened from a link, and the
// window 「手持ちのケルナド」 over the roster's rows and commands.
'use strict';

// --- keeping them -----------------------------------------------------------
// null while nothing is kept: no IndexedDB (some private windows), or a store
// that could not be opened again after a failed write.
let creatureStore = null;
let rosterChannel = null;
let writesStarted = 0, takingBack = null, shownOpenId = '';
// Settles when the writes started so far have (a reload right after a change
// may cut the last one short, as a killed program loses the change in flight).
let lastWrite = Promise.resolve();

// Each change of the roster, as the core hands it over: one transaction,
// written after the call returns. A refused one is taken back.
function keepChange(change) {
  if (!creatureStore) return '';
  ++writesStarted;
  lastWrite = creatureStore.keep(change).then(() => { if (rosterChannel) rosterChannel.postMessage('changed'); }, writeFailed);
  return '';
}
function storeReason(e) { return core.browserStoreReason((e && e.name) || 'UnknownError'); }
// The player is told; the roster becomes what the store keeps, read once for
// every write refused meanwhile.
function writeFailed(e) {
  showError(core.storeWriteFailedMessage(storeReason(e)));
  takingBack ||= takeBack().finally(() => { takingBack = null; });
}
async function takeBack() {
  let state = await readStore().catch(() => null);
  if (!state) {
    // The database was closed under the page (deleted, or the browser's
    // storage cleared): opened again, or nothing more is kept.
    try {
      creatureStore = await CreatureStore.open();
      state = await readStore();
    } catch (e) {
      creatureStore = null;
      showError(core.browserStoreUnavailableMessage(storeReason(e)));
      return;
    }
  }
  core.loadStoredCreatures(state.records, state.open, false);
}
// Every record and the open creature. A write started while they were read
// would be missing from them: they are read again.
async function readStore() {
  for (let tries = 0; ; ++tries) {
    const started = writesStarted;
    const state = await creatureStore.snapshot();
    if (started === writesStarted || tries >= 4) return state;
  }
}
// Another tab changed the store: its records become the roster, and the core
// says so when the open creature was changed or deleted there.
async function readChangesElsewhere() {
  if (!creatureStore) return;
  try {
    if (!(await creatureStore.changedElsewhere())) return;
    const state = await readStore();
    core.loadStoredCreatures(state.records, '', true);
  } catch (e) { /* the store is read again at the next change or focus */ }
}
// After the roster changed: the window shows it, and another creature opened
// selects its species, as the one its rows are of.
let rosterQueued = false;
function rosterChanged() {
  if (rosterQueued) return;
  rosterQueued = true;
  queueMicrotask(() => {
    rosterQueued = false;
    if ($('rosterWindow').open) showRosterRows();
    const open = core.openCreatureId();
    if (open === shownOpenId) return;
    shownOpenId = open;
    const row = core.openCreatureSpeciesRow();
    if (row >= 0 && row !== core.selectedSpecies()) speciesList.select(row);
  });
}
// Once the core runs: what the store keeps becomes the roster, the open
// creature's species selected; then a creature's link in the address.
async function startKeeping() {
  core.setRosterCallbacks(keepChange, (message) => showError(message), rosterChanged);
  try {
    creatureStore = await CreatureStore.open();
    const state = await readStore();
    const unreadable = core.loadStoredCreatures(state.records, state.open, false);
    if (unreadable.length) showError([core.rosterTexts().unreadableHeading, ...unreadable].join('\n'));
  } catch (e) {
    if (creatureStore) creatureStore.close();
    creatureStore = null;
    showError(core.browserStoreUnavailableMessage(storeReason(e)));
  }
  if (creatureStore) {
    if (typeof BroadcastChannel !== 'undefined') {
      rosterChannel = new BroadcastChannel('korvale');
      rosterChannel.onmessage = readChangesElsewhere;
    }
    window.addEventListener('focus', readChangesElsewhere);
    document.addEventListener('visibilitychange', () => { if (!document.hidden) readChangesElsewhere(); });
  }
  openLinkOfAddress();
  window.addEventListener('hashchange', openLinkOfAddress);
}
// "#creature=…": that creature taken in (merged, never doubled) and opened;
// the fragment then leaves the address, so that a reload does not take it again.
function openLinkOfAddress() {
  const fragment = location.hash.slice(1);
  if (!fragment) return;
  const link = core.openCreatureLink(fragment);
  if (!link.link) return;
  try { history.replaceState(null, '', location.href.split('#')[0]); } catch (e) { /* the address keeps it */ }
  if (link.message) showError(link.message);
}

// --- the window 「手持ちのケルナド」 -----------------------------------------------
let rosterTexts = null, rosterChosen = '';
// The roster's rows as the core gave them; the table lays out only those in
// view (and a few around), so a thousand creatures show at once.
let rosterAll = [];
const RosterSlice = 60;
// The window's texts, headings and buttons stand in the page as the build
// wrote them from the core; here its commands are tied to what they do.
function buildRosterWindow() {
  const t = rosterTexts = core.rosterTexts();
  const chosen = (act) => () => { if (rosterChosen) act(rosterChosen); };
  const actions = {
    openCreatureButton: chosen((id) => core.openCreature(id)),
    newCreatureButton: () => core.newCreature(),
    renameCreatureButton: chosen(renameCreature),
    memoCreatureButton: chosen(editCreatureMemo),
    duplicateCreatureButton: chosen((id) => core.duplicateCreature(id)),
    deleteCreatureButton: chosen((id) => core.removeCreature(id)),
    undoDeleteButton: () => core.undoRemoveCreature(),
    saveCreaturesButton: () => download(core.exportCreatures(), t.fileName),
    loadCreaturesButton: loadCreatures,
    copyCreatureButton: chosen((id) => copyText(core.creatureShareText(id))),
    pasteCreaturesButton: pasteCreatures,
    [t.link.name]: chosen((id) => copyText(location.href.split('#')[0] + '#' + core.creatureLinkFragment(id))),
  };
  const commands = [...t.commands, t.link];
  for (const c of commands) $(c.name).addEventListener('click', actions[c.name]);
  const box = $('rosterWindow');
  // The commands' keys while the window has the focus; Return opens the row
  // chosen in the table (on a button it presses the button).
  box.addEventListener('keydown', (e) => {
    const c = commands.find((c) => c.shortcut && shortcutMatches(e, c.shortcut));
    if (!c || (c.shortcut === 'Return' && e.target !== $('rosterTable'))) return;
    e.preventDefault();
    actions[c.name]();
  });
  const table = $('rosterTable');
  table.addEventListener('keydown', (e) => {
    const i = rosterAll.findIndex((r) => r.id === rosterChosen);
    const page = Math.max(1, Math.floor(table.closest('.dialog-body').clientHeight / rosterRowHeight()) - 1);
    const to = { ArrowDown: i + 1, ArrowUp: i - 1, PageDown: i + page, PageUp: i - page, Home: 0, End: rosterAll.length - 1 }[e.key];
    if (to === undefined || !rosterAll.length) return;
    e.preventDefault();
    chooseCreature(rosterAll[Math.max(0, Math.min(rosterAll.length - 1, to))].id);
  });
  table.addEventListener('click', (e) => {
    const tr = e.target.closest('tbody tr[data-id]');
    if (tr) chooseCreature(tr.dataset.id);
  });
  table.addEventListener('dblclick', (e) => { if (e.target.closest('tbody tr[data-id]')) actions.openCreatureButton(); });
  table.closest('.dialog-body').addEventListener('scroll', followRosterScroll, { passive: true });
  $('rosterHelp').addEventListener('click', () => { box.close(); showHelp(helpTopicNumbers.roster); });
  // Ctrl+K anywhere in the page, as on the desktop.
  document.addEventListener('keydown', (e) => {
    if (shortcutMatches(e, t.shortcut) && !document.querySelector('dialog[open]')) { e.preventDefault(); showRoster(); }
  });
  // The rename and memo box: Enter in the line, Ctrl+Enter in the text area.
  $('creatureTextDialog').addEventListener('keydown', (e) => {
    if (e.key === 'Enter' && (e.target.tagName === 'INPUT' || e.ctrlKey || e.metaKey)) { e.preventDefault(); $('creatureTextOk').click(); }
  });
}
function showRoster() {
  const box = $('rosterWindow');
  showRosterRows();
  if (!box.open) box.showModal();
  // Laid out now, the rows have their height: the spacers take it.
  if (rosterAll.length > RosterSlice) {
    renderRosterSlice(Number($('rosterTable').tBodies[0].dataset.first || 0));
    chooseCreature(rosterChosen);
  }
  $('rosterTable').focus();
}
// The roster's rows, last changed first, the open one marked; the chosen one
// stays chosen, else the open one is.
function showRosterRows() {
  rosterAll = core.rosterRows();
  if (!rosterAll.some((r) => r.id === rosterChosen)) rosterChosen = (rosterAll.find((r) => r.open) || { id: '' }).id;
  const table = $('rosterTable');
  table.setAttribute('aria-rowcount', String(rosterAll.length + 1));
  renderRosterSlice(0);
  $('rosterEmpty').hidden = rosterAll.length > 0;
  $('undoDeleteButton').disabled = !core.canUndoRemoveCreature();
  chooseCreature(rosterChosen);
}
function rosterRowHeight() {
  const row = $('rosterTable').tBodies[0].querySelector('tr[data-id]');
  return (row && row.getBoundingClientRect().height) || 25;
}
// Lays out the rows from `first` on, as many as a view holds and some, with
// spacers standing for the others; a roster that small has no spacers.
function renderRosterSlice(first) {
  const n = rosterAll.length;
  first = n <= RosterSlice ? 0 : Math.max(0, Math.min(first, n - RosterSlice));
  const last = Math.min(n, first + RosterSlice);
  const body = $('rosterTable').tBodies[0];
  const h = rosterRowHeight();
  const spacer = (rows) => {
    const tr = document.createElement('tr');
    tr.className = 'spacer';
    tr.setAttribute('aria-hidden', 'true');
    const td = tr.insertCell();
    td.colSpan = $('rosterTable').tHead.rows[0].cells.length;
    td.style.height = rows * h + 'px';
    return tr;
  };
  const rows = [];
  if (first > 0) rows.push(spacer(first));
  for (let i = first; i < last; ++i) {
    const r = rosterAll[i];
    const tr = document.createElement('tr');
    tr.id = 'rosterRow-' + i;
    tr.dataset.id = r.id;
    tr.setAttribute('aria-rowindex', String(i + 2));
    tr.setAttribute('aria-selected', r.id === rosterChosen ? 'true' : 'false');
    if (r.open) { tr.className = 'open'; tr.setAttribute('aria-current', 'true'); }
    for (const cell of r.cells) tr.insertCell().textContent = cell;
    rows.push(tr);
  }
  if (last < n) rows.push(spacer(n - last));
  body.replaceChildren(...rows);
  body.dataset.first = String(first);
}
// The slice that holds the view, once it has scrolled.
function followRosterScroll() {
  const n = rosterAll.length;
  if (n <= RosterSlice) return;
  const view = $('rosterTable').closest('.dialog-body');
  const body = $('rosterTable').tBodies[0];
  const h = rosterRowHeight();
  const top = view.scrollTop - ($('rosterTable').tHead.getBoundingClientRect().bottom - view.getBoundingClientRect().top + view.scrollTop);
  const inView = Math.floor(top / h);
  const first = Number(body.dataset.first || 0);
  if (inView < first + 5 || inView > first + RosterSlice - Math.ceil(view.clientHeight / h) - 5)
    renderRosterSlice(inView - Math.floor(RosterSlice / 3));
}
function chooseCreature(id) {
  rosterChosen = id;
  const table = $('rosterTable');
  const index = rosterAll.findIndex((r) => r.id === id);
  const body = table.tBodies[0];
  const first = Number(body.dataset.first || 0);
  // A creature out of the rows laid out: its part of the roster is laid out first.
  if (index >= 0 && (index < first || index >= first + RosterSlice)) renderRosterSlice(index - Math.floor(RosterSlice / 3));
  let current = null;
  for (const tr of body.rows) {
    if (!tr.dataset.id) continue;
    const on = tr.dataset.id === id;
    tr.setAttribute('aria-selected', on ? 'true' : 'false');
    if (on) current = tr;
  }
  if (current) { table.setAttribute('aria-activedescendant', current.id); current.scrollIntoView({ block: 'nearest' }); }
  else table.removeAttribute('aria-activedescendant');
  $('rosterMemo').textContent = id ? core.creatureMemo(id) : '';
}
// A text of the player's, asked in a box of the page's own: the text, or null
// when cancelled.
function askText(label, value, multiline) {
  return new Promise((resolve) => {
    const box = $('creatureTextDialog');
    const field = multiline ? $('creatureTextArea') : $('creatureTextInput');
    $('creatureTextLabel').textContent = label;
    $('creatureTextLabel').htmlFor = field.id;
    $('creatureTextInput').hidden = multiline;
    $('creatureTextArea').hidden = !multiline;
    field.value = value;
    let answer = null;
    $('creatureTextOk').onclick = () => { answer = field.value; box.close(); };
    $('creatureTextCancel').onclick = () => box.close();
    box.addEventListener('close', () => {
      resolve(answer);
      if ($('rosterWindow').open) $('rosterTable').focus();
    }, { once: true });
    box.showModal();
    field.focus();
    field.select();
  });
}
async function renameCreature(id) {
  const name = await askText(rosterTexts.renameLabel, core.creatureName(id), false);
  if (name !== null && name.trim()) core.renameCreature(id, name.trim());
}
async function editCreatureMemo(id) {
  const memo = await askText(rosterTexts.memoLabel, core.creatureMemo(id), true);
  if (memo !== null) core.setCreatureMemo(id, memo);
}
// What an import did, in the core's words: the creatures read, and each record refused.
function showImport(result) {
  return result.ok ? askQuestion(result.message, ['OK'], 0) : showError(result.message);
}
async function loadCreatures() {
  const file = await pickFile($('rosterFilePicker'), rosterTexts.readLimit);
  if (file) await showImport(core.importCreatureBytes(file.bytes));
}
// Reading the clipboard needs the browser's permission: what it gives is
// offered in the box, where the player may paste it too.
async function pasteCreatures() {
  let text = '';
  try {
    text = await Promise.race([navigator.clipboard.readText(), new Promise((r, reject) => setTimeout(reject, 500))]);
  } catch (e) { /* pasted into the box instead */ }
  const pasted = await askText(rosterTexts.pasteLabel, text, true);
  if (pasted) await showImport(core.importCreatureText(pasted));
}
// The parameter check's observation, kept as a new creature and shown among the others.
function keepCheckAsCreature() {
  const ids = checkFieldIds();
  const kept = core.keepCheckAsCreature(ids.map((id) => $(id).value));
  if (kept.fault) return showFieldFault(kept.fault, ids);
  showRoster();
}
