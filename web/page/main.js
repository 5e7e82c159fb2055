// Start-up: the core is loaded after the first frame, then every page is built.
'use strict';

// --- start -----------------------------------------------------------------
// The first frame shows what the page holds before the core is there.
const nextFrame = () => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
const prerendered = $('speciesList').children.length > 0;
if (prerendered) nextFrame().then(() => { window.korvaleListPainted = performance.now(); });

// The core's script waits in the page as text until the first frame is
// painted; a hosted page loads it as a file instead.
function loadCore() {
  const text = $('korvale-core');
  if (typeof createKorvaleCore === 'undefined' && text) (0, eval)(text.textContent);
}

async function start() {
  await nextFrame();
  loadCore();
  core = await createKorvaleCore();
  if (!core.cp932Available()) {
    await showError('このシステムではシフトJIS(コードページ932)の文字を変換できないため、KORVALEを起動できません');
    return;
  }
  buildSortButtons();
  // Numbers only: a phone shows its number pad.
  document.querySelectorAll('input.num').forEach((i) => { i.inputMode = 'numeric'; });
  buildGraph();
  speciesList = new ListBox($('speciesList'), { onSelect: selectSpecies });
  const loaded = core.loadBuiltinSpecies();
  if (!loaded.ok) await showError(loaded.message);
  presets = core.presets();
  attachCheck($('levelEdit'), 'Level', Leave | Enter | Change);
  for (const id of CalcFields.slice(1, 5)) attachCheck($(id), 'Kotai', Leave | Enter);
  for (const id of CalcFields.slice(5)) attachCheck($(id), 'Kiso', Leave | Enter);
  $('exportButton').addEventListener('click', exportStatTable);
  buildCheckPage();
  buildProgramPage();
  buildKisoPage();
  buildTabs();
  buildMenus();
  watchPresses();
  buildHelp();
  document.querySelectorAll('.updown').forEach(setUpDown);
  $('checkCandidatesButton').addEventListener('click', () => showCandidates(checkList, checkConditions, 'パラメータチェック'));
  $('programCandidatesButton').addEventListener('click', () => showCandidates(programList, programConditions, 'プログラムチェック'));
  $('checkCopyButton').addEventListener('click', () => copyRows(checkList, checkConditions));
  checkList.onShortcut = (key) => (key === 'c' ? copyRows(checkList, checkConditions) : showCandidates(checkList, checkConditions, 'パラメータチェック'));
  programList.onShortcut = (key) => (key === 'c' ? copyRows(programList, programConditions) : showCandidates(programList, programConditions, 'プログラムチェック'));
  $('programCopyButton').addEventListener('click', () => copyRows(programList, programConditions));
  showSpeciesTable();
  // For the tests and the benchmark: the core and what the page last copied.
  window.korvale = { core, lastCopied: () => lastCopied, selectedRow: () => selectedRow };
  document.body.dataset.ready = '1';
  // When the species list first reached the screen, and when the page took input.
  if (!prerendered) nextFrame().then(() => { window.korvaleListPainted = performance.now(); });
  nextFrame().then(() => { window.korvaleReady = performance.now(); });
}
start();
