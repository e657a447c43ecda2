// Starting the page: the page first, the engine's answers as soon as its
// WebAssembly is compiled; without it the page can do nothing, and says so.
(async () => {
  const app = new App();
  window.toggleSolver = app;
  app.prepare();
  let engine;
  try {
    engine = await window.toggleSolverEngine;
  } catch {
    const language = (navigator.language || "en").startsWith("ko") ? "ko" : "en";
    $("engine-error").textContent = TEXTS[language].engineFailed;
    $("engine-error").hidden = false;
    document.body.dataset.ready = "failed";
    return;
  }
  await app.start(engine);
  app.resumeTeaching();
  await app.playEarlyTaps(window.toggleSolverEarlyTaps || []);
  document.documentElement.classList.remove("redrawing");
  document.body.dataset.ready = "true";
  // Since the page began to load, for bench/web.sh: its first contentful
  // paint (the board drawn into the page), and the moment it is live.
  const firstPaint = performance.getEntriesByName("first-contentful-paint")[0];
  if (firstPaint) document.body.dataset.firstPaintMs = String(firstPaint.startTime);
  document.body.dataset.liveMs = String(performance.now());
  if ("serviceWorker" in navigator && /^https?:$/.test(location.protocol)) {
    navigator.serviceWorker.register("sw.js").catch(() => { /* the page works without it */ });
  }
})();
