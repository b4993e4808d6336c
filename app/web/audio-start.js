// Browsers keep a page's sound suspended until the player touches it, and count a touch only when it
// ends (touchend), not when it starts. emscripten's OpenAL resumes its audio contexts on the first
// touchstart only, which a phone does not honour; this resumes them on every gesture until they run.
(function () {
  var gestures = ["touchend", "mouseup", "keydown", "click"];
  function resume() {
    var running = true;
    if (typeof AL !== "undefined" && AL.contexts) {
      for (var id in AL.contexts) {
        var context = AL.contexts[id];
        if (context && context.audioCtx && context.audioCtx.state !== "running") {
          running = false;
          context.audioCtx.resume();
        }
      }
    }
    if (running && typeof AL !== "undefined" && AL.currentCtx) {
      gestures.forEach(function (name) {
        document.removeEventListener(name, resume, true);
      });
    }
  }
  gestures.forEach(function (name) {
    document.addEventListener(name, resume, true);
  });
})();
