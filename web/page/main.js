// Start-up: the core is loaded after the first frame, then the controls the
// build wrote into the page are tied to what they do.
'use strict';

// --- start -----------------------------------------------------------------
// The first frame shows what the page holds before the core is there.
const nextFrame = () => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
// When the list first reached the screen: the one file marks it right after
// the list the build wrote; otherwise the first frame after this script.
const prerendered = $('speciesList').children.length > 0;
if (prerendered) nextFrame().then(() => { window.korvaleListPainted ??= performance.now(); });

// The one file's core, its script and its WebAssembly each gzip-compressed as
// base64, unpacked by the browser's own DecompressionStream.
function unpack(id) {
  const text = $(id).textContent;
  let packed;
  if (Uint8Array.fromBase64) {
    packed = Uint8Array.fromBase64(text);
  } else {
    const bytes = atob(text);
    packed = new Uint8Array(bytes.length);
    for (let i = 0; i < bytes.length; ++i) packed[i] = bytes.charCodeAt(i);
  }
  return new Response(new Blob([packed]).stream().pipeThrough(new DecompressionStream('gzip')));
}

// The core's script runs once the first frame is painted: the one file's
// unpacked, a hosted page's asked for as a file only then. Either runs as a
// script of its own, never through eval: the one file's from a blob: address,
// which its policy allows.
function runScript(src) {
  return new Promise((resolve, reject) => {
    const script = document.createElement('script');
    script.src = src;
    script.onload = resolve;
    script.onerror = reject;
    document.head.appendChild(script);
  });
}
async function loadCore() {
  if (typeof createKorvaleCore !== 'undefined') return;
  if (!$('korvale-core')) return runScript('korvale_core.js');
  const text = new Blob([await unpack('korvale-core').arrayBuffer()], { type: 'text/javascript' });
  const address = URL.createObjectURL(text);
  try {
    await runScript(address);
  } finally {
    URL.revokeObjectURL(address);
  }
}

// The one file's WebAssembly, compiled while the core's script runs.
function embeddedWasm() {
  const compiled = unpack('korvale-wasm').arrayBuffer().then((bytes) => WebAssembly.compile(bytes));
  compiled.catch(() => { /* reported when the core asks for it */ });
  return {
    instantiateWasm(imports, receive) {
      compiled.then((module) => WebAssembly.instantiate(module, imports).then((instance) => receive(instance, module)))
        .catch(() => showError(CoreMissing));
      return {};
    },
  };
}

// Hosted, a file of its own, asked for at once and compiled as it arrives.
function wasmFile() {
  const response = fetch('korvale_core.wasm');
  return {
    instantiateWasm(imports, receive) {
      WebAssembly.instantiateStreaming(response, imports)
        // A host that does not name the file's type: compiled once it has arrived.
        .catch(() => response.then((r) => r.arrayBuffer()).then((bytes) => WebAssembly.instantiate(bytes, imports)))
        .then((result) => receive(result.instance, result.module))
        .catch(() => showError(CoreMissing));
      return {};
    },
  };
}

// Start-up is cut into short tasks, so that the page answers a touch between
// them rather than after all of them. A message rather than a timer: nested
// timers wait at least 4 ms each.
function shortPause() {
  return new Promise((resolve) => {
    const channel = new MessageChannel();
    channel.port1.onmessage = () => resolve();
    channel.port2.postMessage(0);
  });
}

const CoreMissing = 'KORVALE の計算部分を読みこめませんでした。ページを読みこみ直してください';

async function start() {
  // Once the first frame is painted; a page whose script runs after it (the
  // one file's) waits for no other.
  if (!performance.getEntriesByType('paint').length) await nextFrame();
  try {
    // The WebAssembly is compiled, or asked for, while the core's script runs
    // or arrives.
    const wasm = $('korvale-wasm') ? embeddedWasm() : wasmFile();
    await loadCore();
    core = await createKorvaleCore(wasm);
  } catch (e) {
    await showError(CoreMissing);
    return;
  }
  await shortPause();
  if (!core.cp932Available()) {
    await showError(core.noCodePageMessage());
    return;
  }
  await shortPause();
  // The controls stand in the page as the build wrote them from the core's
  // tables: the start-up only ties them to what they do.
  buildSortButtons();
  speciesList = new ListBox($('speciesList'), {
    onSelect: selectSpecies,
    selection: { get: () => core.selectedSpecies(), set: (i) => core.selectSpecies(i) },
  });
  const loaded = core.loadBuiltinSpecies();
  if (!loaded.ok) await showError(loaded.message);
  buildSpeciesSheet();
  await shortPause();
  attachChecks();
  selectOnTap();
  $('exportButton').addEventListener('click', exportStatTable);
  buildCheckPage();
  buildProgramPage();
  buildPlannerPage();
  buildTabs();
  // On a phone a page opens at its top, under the species chosen.
  document.querySelectorAll('[role=tab]').forEach((t) => t.addEventListener('click', () => { if (narrowScreen.matches) window.scrollTo(0, 0); }));
  buildMenus();
  enableMenusForPage('page-calc');
  watchPresses();
  await shortPause();
  buildHelp();
  buildCandidatesWindow();
  buildRosterWindow();
  document.querySelectorAll('.updown').forEach(setUpDown);
  // 候補の内訳 names the check its rows come from by its page's caption.
  const captions = core.pageCaptions();
  const explain = (list, conditions, page) => () => showCandidates(list, conditions(), captions[page]);
  const copy = (list, conditions, all) => () => copyRows(list, conditions(), all);
  // What the result lists' commands do; the core says which there are, their
  // keys and when each is enabled.
  checkList.menu = core.Menu.CheckResults;
  checkList.actions = {
    candidates: explain(checkList, () => checkConditions, 1),
    copy: copy(checkList, () => checkConditions),
    copyAll: copy(checkList, () => checkConditions, true),
    // The parameter check's observation may start a kept creature.
    keep: keepCheckAsCreature,
  };
  programList.menu = core.Menu.ProgramResults;
  programList.actions = {
    candidates: explain(programList, () => programConditions, 2),
    copy: copy(programList, () => programConditions),
    copyAll: copy(programList, () => programConditions, true),
  };
  // The buttons under the result lists, for a finger, which has no context menu.
  $('checkCandidatesButton').addEventListener('click', checkList.actions.candidates);
  $('checkCopyButton').addEventListener('click', checkList.actions.copy);
  $('programCandidatesButton').addEventListener('click', programList.actions.candidates);
  $('programCopyButton').addEventListener('click', programList.actions.copy);
  // The observation list and the defeat list copy their rows, and save and
  // read them; an observation row carries the base points gained by defeats
  // before it, and the rows are the open creature's, one of the creatures kept.
  observationList.menu = core.Menu.ObservationList;
  defeatList.menu = core.Menu.DefeatList;
  for (const [list, save, load] of [[observationList, 'saveObservationsButton', 'loadObservationsButton'],
                                    [defeatList, 'saveDefeatsButton', 'loadDefeatsButton']]) {
    list.actions = {
      copy: () => list.copyRows(false),
      copyAll: () => list.copyRows(true),
      save: () => $(save).click(),
      load: () => $(load).click(),
    };
  }
  Object.assign(observationList.actions, { gainedKiso: editGainedKiso, roster: showRoster });
  // Beside each list, for a finger: a button that opens what a long press would.
  for (const [list, button] of [[checkList, 'checkResultMenuButton'], [programList, 'programResultMenuButton'],
                                [observationList, 'observationListMenuButton'], [defeatList, 'defeatListMenuButton']])
    attachMenuButton(list, $(button));
  $('rosterButton').addEventListener('click', () => showRoster());
  // Where the browser keeps nothing, rows added to these lists and not saved
  // to a file are lost with the page: the browser asks before it is left.
  window.addEventListener('beforeunload', (e) => {
    if (creatureStore) return;
    const unsaved = (kind) => { const s = core.listState(kind); return s.changedSinceSaved && s.count > 0; };
    if (!unsaved(core.ListKind.Observation) && !unsaved(core.ListKind.Defeat)) return;
    e.preventDefault();
    e.returnValue = '';
  });
  buildContextMenu();
  await shortPause();
  showSpeciesTable();
  // The creatures kept: the one open last time comes back, its species selected.
  await startKeeping();
  // The panel beside the list, held back from the first frame, is laid out
  // once, whole, as the page starts taking input.
  document.querySelector('[data-after-first-frame]')?.removeAttribute('data-after-first-frame');
  // For the tests and the benchmark: what the page last copied, the species
  // selected, the creatures' store (a database of the name given), the
  // moment the changes made so far are written, and whether the history has
  // caught up with the boxes open.
  window.korvale = {
    lastCopied: () => lastCopied, selectedRow: () => core.selectedSpecies(),
    openCreatureStore: (name) => CreatureStore.open(name), creaturesWritten: () => lastWrite.then(() => takingBack),
    boxesFollowed,
  };
  document.body.dataset.ready = '1';
  // When the species list first reached the screen, and when the page took input.
  if (!prerendered) nextFrame().then(() => { window.korvaleListPainted = performance.now(); });
  nextFrame().then(() => { window.korvaleReady = performance.now(); });
  keepForOffline();
}
// The hosted page (the one with a manifest) is kept by its service worker for
// use without network; the one file opened from disk needs none.
function keepForOffline() {
  if (!document.querySelector('link[rel=manifest]') || !('serviceWorker' in navigator) || !/^https?:$/.test(location.protocol)) return;
  // A new build's worker waits for the person's word (offline.js).
  navigator.serviceWorker.register('sw.js').then(offerNewVersion, () => { /* kept no files: the page still works online */ });
}
start();
