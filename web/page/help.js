// The help window over korvale.hlp: topics, links, keywords and F1.
'use strict';

// --- help ------------------------------------------------------------------
let helpTopics = null, helpKeywords, helpTopicNumbers;
function helpFile() {
  if (!helpTopics) {
    helpTopics = new Map(core.helpTopics().map((t) => [t.context, t]));
    helpKeywords = core.helpKeywords().map((k) => [k.keyword, k.contexts]);
    helpKeywordList.setRows(helpKeywords.map(([k]) => k));
  }
}
let helpKeywordList;
function showHelp(context) {
  helpFile();
  const topic = helpTopics.get(context) || helpTopics.get(helpTopicNumbers.contents);
  const article = $('helpTopic');
  const h = document.createElement('h3');
  h.textContent = topic.title;
  const parts = [h];
  // Paragraphs of lines as the core lays them out; a heading line is bold.
  for (const lines of topic.paragraphs) {
    const para = document.createElement('p');
    lines.forEach((line, i) => {
      if (i > 0) para.appendChild(document.createElement('br'));
      const into = line.heading ? para.appendChild(document.createElement('b')) : para;
      for (const s of line.spans) {
        if (s.link) {
          const a = document.createElement('a');
          a.href = '#';
          a.textContent = s.text;
          a.addEventListener('click', (e) => { e.preventDefault(); showHelp(s.link); });
          into.appendChild(a);
        } else into.appendChild(document.createTextNode(s.text));
      }
    });
    parts.push(para);
  }
  article.replaceChildren(...parts);
  $('helpTitle').textContent = core.helpWindowTitle(topic.title);
  const box = $('helpWindow');
  if (!box.open) box.showModal();
  article.focus();
}
function buildHelp() {
  // A keyword lists its topics below it; one topic is shown at once.
  let keywordTopics = [];
  const helpTopicList = new ListBox($('helpTopicList'), {
    onActivate: (i) => { if (i >= 0) showHelp(keywordTopics[i]); },
  });
  const chooseKeyword = (i) => {
    if (i < 0) return;
    keywordTopics = helpKeywords[i][1];
    helpTopicList.setRows(keywordTopics.map((c) => helpTopics.get(c).title));
    if (keywordTopics.length === 1) showHelp(keywordTopics[0]);
    else { helpTopicList.select(0, true); $('helpTopicList').focus(); }
  };
  helpKeywordList = new ListBox($('helpKeywordList'), { onActivate: chooseKeyword });
  $('helpContentsTab').addEventListener('click', () => showHelp(helpTopicNumbers.contents));
  // The first keyword that holds the typed text is chosen, as in the desktop's
  // help window; a text that no keyword holds chooses none, and Enter then
  // opens nothing.
  $('helpKeywordFilter').addEventListener('input', () => {
    helpFile();
    const text = $('helpKeywordFilter').value;
    const i = text.trim() ? (core.matchingHelpKeywords(text)[0] ?? -1) : -1;
    helpKeywordList.select(i, true);
    if (i < 0) { keywordTopics = []; helpTopicList.setRows([]); }
  });
  $('helpKeywordFilter').addEventListener('keydown', (e) => {
    if (e.key === 'Enter') chooseKeyword(helpKeywordList.selected);
  });
  const topics = helpTopicNumbers = core.helpTopicNumbers();
  $('helpContentsMenu').addEventListener('click', () => showHelp(topics.contents));
  $('helpSearchMenu').addEventListener('click', () => { showHelp(topics.contents); $('helpKeywordFilter').focus(); });
  $('candidatesHelpButton').addEventListener('click', () => { $('candidatesWindow').close(); showHelp(topics.candidates); });
  // F1 shows the topic of the page or control in use.
  document.addEventListener('keydown', (e) => {
    if (e.key !== 'F1') return;
    e.preventDefault();
    const active = document.activeElement;
    let context = topics.contents;
    // Over an open menu: the menus' own topic, as the desktop's menus have it.
    const menu = document.querySelector('details.menu[open]');
    if (menu) { menu.open = false; context = topics.menu; }
    else if ($('rosterWindow').open) { $('rosterWindow').close(); context = topics.roster; }
    else if (active && (active.id === 'speciesList')) context = topics.speciesList;
    else if (active && active.closest('#sortGroup')) context = topics.sortGroup;
    else context = topics.pages[PageIds.indexOf(document.querySelector('.page:not([hidden])').id)];
    showHelp(context);
  });
}

// --- the about box -----------------------------------------------------------
// The desktop's picture, drawn once: a sunrise over hills, a small creature
// watching it, the title and a pale panel behind the box's text lines.
function paintAboutPicture(canvas) {
  const p = canvas.getContext('2d');
  const sky = p.createLinearGradient(0, 0, 0, 120);
  sky.addColorStop(0, 'rgb(20,40,120)');
  sky.addColorStop(1, 'rgb(170,210,250)');
  p.fillStyle = sky;
  p.fillRect(0, 0, 320, 120);
  const glow = p.createRadialGradient(262, 34, 0, 262, 34, 40);
  glow.addColorStop(0, 'rgb(255,240,160)');
  glow.addColorStop(0.45, 'rgb(250,200,60)');
  glow.addColorStop(1, 'rgba(250,200,60,0)');
  p.fillStyle = glow;
  p.beginPath(); p.arc(262, 34, 40, 0, 2 * Math.PI); p.fill();
  const polygon = (colour, points) => {
    p.fillStyle = colour;
    p.beginPath();
    points.forEach(([x, y], i) => (i ? p.lineTo(x, y) : p.moveTo(x, y)));
    p.closePath();
    p.fill();
  };
  const ellipse = (colour, x, y, w, h) => {
    p.fillStyle = colour;
    p.beginPath(); p.ellipse(x + w / 2, y + h / 2, w / 2, h / 2, 0, 0, 2 * Math.PI); p.fill();
  };
  polygon('rgb(110,120,160)', [[0, 104], [40, 70], [78, 92], [126, 58], [170, 96], [214, 66], [262, 100], [300, 78],
                               [320, 90], [320, 120], [0, 120]]);
  ellipse('rgb(90,170,80)', -60, 96, 260, 80);
  ellipse('rgb(130,190,70)', 150, 100, 240, 70);
  p.fillStyle = 'rgb(80,160,70)';
  p.fillRect(0, 124, 320, 96);
  ellipse('rgb(235,120,70)', 30, 92, 30, 24);
  polygon('rgb(235,120,70)', [[34, 98], [32, 84], [42, 94]]);
  polygon('rgb(235,120,70)', [[56, 98], [58, 84], [48, 94]]);
  ellipse('rgb(40,30,30)', 37.8, 99.4, 4.4, 5.2);
  ellipse('rgb(40,30,30)', 47.8, 99.4, 4.4, 5.2);
  p.font = 'bold 40px sans-serif';
  p.textAlign = 'center';
  p.textBaseline = 'middle';
  p.lineWidth = 3;
  p.strokeStyle = 'rgb(20,40,120)';
  p.fillStyle = 'rgb(255,250,235)';
  p.strokeText('KORVALE', 160, 62);
  p.fillText('KORVALE', 160, 62);
  p.lineWidth = 2;
  p.strokeStyle = 'rgb(140,100,60)';
  p.fillStyle = 'rgb(250,240,200)';
  p.beginPath();
  if (p.roundRect) p.roundRect(44, 124, 232, 92, 10); else p.rect(44, 124, 232, 92);
  p.fill();
  p.stroke();
}
function showAboutBox() {
  const canvas = $('aboutPicture');
  if (!canvas.dataset.painted) { paintAboutPicture(canvas); canvas.dataset.painted = '1'; }
  $('aboutBox').showModal();
}
