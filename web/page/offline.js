// A new version of the hosted page arrives as a new service worker, which
// waits while this page runs (a list may be half typed): the notice says it
// is there, and its button lets it take over and opens the page again, once.
'use strict';

function offerNewVersion(registration) {
  const notice = $('newVersionNotice');
  // Above the page (a popover, where the browser has them), and not a box:
  // it takes no focus from a field being typed in, nor the page's clicks.
  const shown = () => !notice.hidden;
  const show = () => { notice.hidden = false; notice.showPopover?.(); };
  const hide = () => { notice.hidePopover?.(); notice.hidden = true; };
  // Only a page a worker served runs an older version; the first worker,
  // taking over a page that none served, brings nothing new.
  let served = navigator.serviceWorker.controller !== null;
  let taking = false;
  const offer = () => {
    if (shown() || taking) return;
    const texts = core.offlineTexts();
    $('takeNewVersionButton').textContent = texts.takeNewVersion;
    $('notNowButton').textContent = texts.notNow;
    show();
    $('newVersionText').textContent = texts.newVersion;
  };
  const watch = (worker) => worker?.addEventListener('statechange', () => {
    if (worker.state === 'installed' && served) offer();
  });
  if (registration.waiting && served) offer();
  watch(registration.installing);
  registration.addEventListener('updatefound', () => watch(registration.installing));
  navigator.serviceWorker.addEventListener('controllerchange', () => {
    // Asked for here: the new version's page, once (the page that opens has
    // asked for nothing).
    if (taking) { location.reload(); return; }
    // Another tab took the new version; this one still runs the older.
    if (served) offer();
    served = true;
  });
  $('takeNewVersionButton').addEventListener('click', () => {
    taking = true;
    hide();
    if (registration.waiting) registration.waiting.postMessage('takeNewVersion');
    else location.reload();
  });
  $('notNowButton').addEventListener('click', hide);
}
