// The help window over korvale.hlp: topics, links, keywords and F1.
'use strict';

// --- help ------------------------------------------------------------------
let helpTopics = null, helpKeywords;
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
  const topic = helpTopics.get(context) || helpTopics.get(1);
  const article = $('helpTopic');
  const h = document.createElement('h3');
  h.textContent = topic.title;
  const parts = [h];
  let para = null;
  for (const spans of topic.lines) {
    if (!spans.length || (spans.length === 1 && !spans[0].text && !spans[0].link)) { para = null; continue; }
    const first = spans[0].text || '';
    if (first.startsWith('■')) {
      const sub = document.createElement('h4');
      sub.textContent = spans.map((s) => s.text).join('');
      parts.push(sub);
      para = null;
      continue;
    }
    if (!para) { para = document.createElement('p'); parts.push(para); } else para.appendChild(document.createElement('br'));
    for (const s of spans) {
      if (s.link) {
        const a = document.createElement('a');
        a.href = '#';
        a.textContent = s.text;
        a.addEventListener('click', (e) => { e.preventDefault(); showHelp(s.link); });
        para.appendChild(a);
      } else para.appendChild(document.createTextNode(s.text));
    }
  }
  article.replaceChildren(...parts);
  $('helpTitle').textContent = 'KORVALE ヘルプ - ' + topic.title;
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
  $('helpContents').addEventListener('click', () => showHelp(1));
  $('helpKeyword').addEventListener('input', () => {
    const text = $('helpKeyword').value;
    const i = helpKeywords.findIndex(([k]) => k.startsWith(text));
    if (i >= 0) helpKeywordList.select(i, true);
  });
  $('helpKeyword').addEventListener('keydown', (e) => {
    if (e.key === 'Enter') chooseKeyword(helpKeywordList.selected);
  });
  $('helpContentsMenu').addEventListener('click', () => showHelp(1));
  $('helpKeywordMenu').addEventListener('click', () => { showHelp(1); $('helpKeyword').focus(); });
  $('candidatesHelp').addEventListener('click', () => { $('candidatesWindow').close(); showHelp(32); });
  // F1 shows the topic of the page or control in use.
  document.addEventListener('keydown', (e) => {
    if (e.key !== 'F1') return;
    e.preventDefault();
    const active = document.activeElement;
    let context = 1;
    if (active && (active.id === 'speciesList')) context = 3;
    else if (active && active.closest('#sortGroup')) context = 5;
    else {
      const page = document.querySelector('.page:not([hidden])');
      context = { 'page-calc': 6, 'page-check': 7, 'page-program': 4, 'page-kiso': 26 }[page.id];
    }
    showHelp(context);
  });
}
