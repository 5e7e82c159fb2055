// A new version of the hosted page arrives as a new service worker, which
// waits while this page runs (a list may be half typed): the notice says it
// is there, and its button lets it take over and opens the page again, once.
'use strict';

function offerNewVersion(registration) {
  const notice = $('newVersionNotice');
  // Only a page a worker served runs an older version; the first worker,
  // taking over a page that none served, brings nothing new.
  let served = navigator.serviceWorker.controller !== null;
  let taking = false;
  const offer = () => {
    if (notice.open || taking) return;
    const texts = core.offlineTexts();
    $('takeNewVersionButton').textContent = texts.takeNewVersion;
    $('notNowButton').textContent = texts.notNow;
    notice.show();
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
    notice.close();
    if (registration.waiting) registration.waiting.postMessage('takeNewVersion');
    else location.reload();
  });
  $('notNowButton').addEventListener('click', () => notice.close());
}
