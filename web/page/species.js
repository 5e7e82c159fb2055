// The species list, the sort orders and the base-stat graph.
'use strict';

// --- species list and graph ------------------------------------------------
// The graph's rows stand in the page (they take their room before the first
// frame) in the order of the core's graph rows, which is the order of its bars.
let speciesList;
function paintGraph() {
  const graph = core.speciesGraph();
  const values = $('graphRows').querySelectorAll('.graph-value'), bars = $('graphRows').querySelectorAll('.graph-bar');
  values.forEach((value, i) => {
    const g = graph[i];
    value.textContent = g ? String(g.value) : '';
    // The bar box paints 255 pixels; a longer bar is cut at its edge.
    bars[i].firstChild.style.width = g ? Math.min(g.length, 255) / 255 * 100 + '%' : '0';
  });
  $('graphCaption').textContent = core.graphCaption();
}
// The sort buttons stand in the page as the build wrote them from the core.
function buildSortButtons() {
  $('sortButtons').querySelectorAll('input').forEach((radio) => radio.addEventListener('change', () => resort(Number(radio.value))));
}
function resort(order) {
  core.sortSpecies(order);
  showSpeciesTable();
}
// The conditions of the last checks hold their species: a new order or a new
// species file leaves the rows explained as they were found.
function showSpeciesTable() {
  core.selectSpecies(-1);
  speciesList.setRows(core.speciesNames());
  filterSpecies();
  showChosenSpecies();
  paintGraph();
  recalculate();
  // Which defeat rows the table lacks follows the table.
  if (defeatList) defeatList.render();
}
// The species list's selection is the core's: the list has set it already.
function selectSpecies() {
  showChosenSpecies();
  paintGraph();
  recalculate();
  updateDefeatCounts();
}

// --- on a narrow screen: the species chosen from a sheet ----------------------
// The button that opens the sheet names the species chosen; the sheet holds
// the sort buttons and the list, narrowed to the number or name typed into its
// field. A tap on a row chooses it and closes the sheet.
function showChosenSpecies() {
  const row = core.selectedSpecies();
  const text = row >= 0 ? speciesList.rows[row] : core.noSpeciesSelectedMessage();
  const chooser = $('speciesChooser');
  if (chooser.textContent !== text) chooser.textContent = text;
}
function filterSpecies() {
  const query = $('speciesFilter').value;
  const rows = query.trim() ? core.speciesRowsAnswering(query) : null;
  speciesList.showOnly(rows);
  $('speciesFilterCount').textContent = rows ? core.speciesFilterCountText(rows.length) : '';
}
// While the sheet is open the rest of the page is out of reach, as behind a box.
const sheetBehind = () => [document.querySelector('.bar'), document.querySelector('.chooser'), document.querySelector('.right')];
function speciesSheetOpen() { return $('speciesSheet').classList.contains('open'); }
function openSpeciesSheet() {
  const sheet = $('speciesSheet');
  sheet.classList.add('open');
  sheet.setAttribute('role', 'dialog');
  sheet.setAttribute('aria-modal', 'true');
  sheet.setAttribute('aria-labelledby', 'speciesSheetTitle');
  for (const el of sheetBehind()) el.inert = true;
  document.body.classList.add('sheet-open');
  $('speciesChooser').setAttribute('aria-expanded', 'true');
  const chosen = speciesList.el.children[core.selectedSpecies()];
  if (chosen && !chosen.hidden) chosen.scrollIntoView({ block: 'center' });
  $('speciesFilter').focus();
}
function closeSpeciesSheet() {
  const sheet = $('speciesSheet');
  if (!speciesSheetOpen()) return;
  sheet.classList.remove('open');
  for (const name of ['role', 'aria-modal', 'aria-labelledby']) sheet.removeAttribute(name);
  for (const el of sheetBehind()) el.inert = false;
  document.body.classList.remove('sheet-open');
  const chooser = $('speciesChooser');
  chooser.setAttribute('aria-expanded', 'false');
  // What was typed narrowed one choice: the next opening shows the whole list.
  if ($('speciesFilter').value) { $('speciesFilter').value = ''; filterSpecies(); }
  if (narrowScreen.matches) chooser.focus();
}
function buildSpeciesSheet() {
  $('speciesChooser').addEventListener('click', openSpeciesSheet);
  $('closeSpeciesSheet').addEventListener('click', closeSpeciesSheet);
  const filter = $('speciesFilter');
  filter.addEventListener('input', filterSpecies);
  filter.addEventListener('keydown', (e) => {
    const first = speciesList.visible ? speciesList.visible[0] : undefined;
    // Enter chooses the first species shown; the arrow goes down into the list.
    if (e.key === 'Enter' && first !== undefined) { e.preventDefault(); speciesList.select(first); closeSpeciesSheet(); }
    else if (e.key === 'ArrowDown') { e.preventDefault(); speciesList.el.focus(); if (first !== undefined && !speciesList.visible.includes(core.selectedSpecies())) speciesList.select(first); }
  });
  speciesList.el.addEventListener('click', (e) => { if (speciesSheetOpen() && e.target.closest('[role=option]')) closeSpeciesSheet(); });
  speciesList.onActivate = () => { if (speciesSheetOpen()) closeSpeciesSheet(); };
  $('speciesSheet').addEventListener('keydown', (e) => {
    if (e.key === 'Escape' && speciesSheetOpen()) { e.preventDefault(); e.stopPropagation(); closeSpeciesSheet(); }
  });
  // The graph, folded under the species chosen.
  $('graphToggle').addEventListener('click', () => {
    const shown = document.querySelector('.window').classList.toggle('graph-shown');
    $('graphToggle').setAttribute('aria-expanded', String(shown));
  });
  // Grown past a phone's width, the sheet is the window's column again.
  narrowScreen.addEventListener('change', () => { if (!narrowScreen.matches) closeSpeciesSheet(); });
}
