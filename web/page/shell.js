// The page's frame: the shared state, the error box, downloads and picked
// files, the tabs and the menus. Every rule, search and file format is the
// core's (the WebAssembly module); the page's scripts only move texts between
// the controls and the core.
'use strict';

const $ = (id) => document.getElementById(id);
let core = null;
let selectedRow = -1;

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
  $('errorCaption').textContent = core ? core.errorCaption() : 'KORVALE エラー';
  $('errorText').textContent = errorQueue[0].text;
  box.showModal();
  $('errorOk').focus();
}
$('errorBox').addEventListener('close', () => {
  const done = errorQueue.shift();
  if (errorQueue.length) openNextError();
  if (done) done.resolve();
});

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
function buildMenus() {
  const menus = [...document.querySelectorAll('details.menu')];
  const closeAll = () => menus.forEach((m) => { m.open = false; });
  for (const m of menus) {
    m.addEventListener('toggle', () => {
      if (m.open) { menus.forEach((o) => { if (o !== m) o.open = false; }); m.querySelector('.menu-items button').focus(); }
    });
    m.addEventListener('keydown', (e) => {
      const items = [...m.querySelectorAll('.menu-items button')];
      const i = items.indexOf(document.activeElement);
      if (e.key === 'Escape') { m.open = false; m.querySelector('summary').focus(); }
      else if (e.key === 'ArrowDown' && m.open) { items[(i + 1) % items.length].focus(); e.preventDefault(); }
      else if (e.key === 'ArrowUp' && m.open) { items[(i + items.length - 1) % items.length].focus(); e.preventDefault(); }
    });
    m.querySelector('.menu-items').addEventListener('click', (e) => { if (e.target.closest('button')) closeAll(); });
  }
  document.addEventListener('click', (e) => { if (!e.target.closest('details.menu')) closeAll(); });
  $('exportMenu').addEventListener('click', exportStatTable);
  $('openSpeciesMenu').addEventListener('click', async () => {
    const file = await pickFile($('speciesFilePicker'), core.fileReadLimits().species);
    if (!file) return;
    const result = core.loadSpeciesBytes(file.bytes);
    if (!result.ok) return showError(result.message);
    document.querySelector('input[name=sortOrder][value="0"]').checked = true;
    showSpeciesTable();
  });
  document.querySelectorAll('[data-preset]').forEach((b) => b.addEventListener('click', () => applyPreset(Number(b.dataset.preset))));
}
