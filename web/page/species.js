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
  paintGraph();
  recalculate();
  // Which defeat rows the table lacks follows the table.
  if (defeatList) defeatList.render();
}
// The species list's selection is the core's: the list has set it already.
function selectSpecies() {
  paintGraph();
  recalculate();
  updateDefeatCounts();
}
