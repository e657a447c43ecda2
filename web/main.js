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
  // The answer drawn ahead into the page showed at its first paint, unless
  // it was another puzzle's; now the page's own answer stands in any case.
  const drawnAhead = !document.documentElement.classList.contains("redrawing");
  document.documentElement.classList.remove("redrawing");
  document.body.dataset.ready = "true";
  // Since the page began to load: what bench/web.sh reports. An answer
  // drawn ahead was on screen at the first contentful paint.
  const firstPaint = performance.getEntriesByName("first-contentful-paint")[0];
  document.body.dataset.firstAnswerMs = String(drawnAhead && firstPaint ? firstPaint.startTime : performance.now());
  if ("serviceWorker" in navigator && /^https?:$/.test(location.protocol)) {
    navigator.serviceWorker.register("sw.js").catch(() => { /* the page works without it */ });
  }
})();
