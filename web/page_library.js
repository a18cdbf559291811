// The browser's services the web platform calls (src/app/web): each function is declared
// extern "C" in the C++ file that uses it. Strings handed back are malloc'ed; the caller frees.
mergeInto(LibraryManager.library, {
  // The languages the browser asks for, most wanted first, one a line.
  furrow_page_languages__deps: ["$stringToNewUTF8"],
  furrow_page_languages: function () {
    const asked = typeof navigator === "undefined" ? [] :
        (navigator.languages || [navigator.language || ""]);
    return stringToNewUTF8(asked.join("\n"));
  },

  furrow_page_query__deps: ["$stringToNewUTF8"],
  furrow_page_query: function () {
    return stringToNewUTF8(typeof location === "undefined" ? "" : location.search);
  },

  // The page's state the game reads, kept by event listeners set up on first use.
  furrow_page_watch: function () {
    if (globalThis.furrowPage) return;
    const page = {online: typeof navigator === "undefined" ? true : navigator.onLine,
                  awake: false, lock: null, takeLock: null, touch: false};
    globalThis.furrowPage = page;
    if (typeof window === "undefined") return;
    window.addEventListener("online", () => { page.online = true; });
    window.addEventListener("offline", () => { page.online = false; });
    // Touch is what the player last used, not what the browser could take: a desktop browser
    // has the touch events too. Until the first input, the screen's main pointer says.
    page.touch = !!(window.matchMedia && matchMedia("(pointer: coarse)").matches);
    window.addEventListener("pointerdown", (e) => { page.touch = e.pointerType !== "mouse"; }, true);
    window.addEventListener("touchstart", () => { page.touch = true; }, true);
    window.addEventListener("keydown", () => { page.touch = false; }, true);
    page.takeLock = () => {
      if (!page.awake || page.lock || !("wakeLock" in navigator) ||
          document.visibilityState !== "visible") return;
      navigator.wakeLock.request("screen").then((lock) => {
        page.lock = lock;
        lock.addEventListener("release", () => { page.lock = null; });
        if (!page.awake) lock.release();
      }).catch((e) => console.warn("web: the screen cannot be kept awake: " + e));
    };
    document.addEventListener("visibilitychange", page.takeLock);
  },

  furrow_page_online: function () { return globalThis.furrowPage.online ? 1 : 0; },

  furrow_page_touch: function () { return globalThis.furrowPage.touch ? 1 : 0; },

  // The safe area's insets (env(safe-area-inset-*), kept by the page's #safe box) in CSS
  // pixels, left, top, right, bottom, into `out`.
  furrow_page_safe_insets: function (out) {
    const safe = typeof document === "undefined" ? null : document.getElementById("safe");
    const insets = [0, 0, 0, 0];
    if (safe) {
      const box = safe.getBoundingClientRect();
      insets[0] = box.left;
      insets[1] = box.top;
      insets[2] = Math.max(0, window.innerWidth - box.right);
      insets[3] = Math.max(0, window.innerHeight - box.bottom);
    }
    for (let i = 0; i < 4; ++i) HEAPF64[(out >> 3) + i] = insets[i];
  },

  furrow_page_keep_awake: function (awake) {
    const page = globalThis.furrowPage;
    page.awake = !!awake;
    if (page.awake && page.takeLock) page.takeLock();
    if (!page.awake && page.lock) { page.lock.release(); page.lock = null; }
  },

  furrow_page_screen_angle: function () {
    if (screen.orientation && typeof screen.orientation.angle === "number")
      return screen.orientation.angle;
    return typeof window.orientation === "number" ? window.orientation : 0;
  },

  furrow_page_return_to_start: function () { location.assign(location.pathname); },

  furrow_page_open: function (url) {
    return window.open(UTF8ToString(url), "_blank", "noopener") ? 1 : 0;
  },

  // 1: the share sheet was offered; 2: the text went to the clipboard; 0: neither is there.
  furrow_page_share: function (raw) {
    const text = UTF8ToString(raw);
    if (navigator.share) {
      navigator.share({text: text}).catch((e) => console.warn("web: share: " + e));
      return 1;
    }
    if (navigator.clipboard && navigator.clipboard.writeText) {
      navigator.clipboard.writeText(text).catch((e) => console.warn("web: clipboard: " + e));
      return 2;
    }
    return 0;
  },

  // The item's text, or null when there is none; `problem` is set when storage cannot be read.
  furrow_storage_read__deps: ["$stringToNewUTF8"],
  furrow_storage_read: function (name, problem) {
    try {
      const text = localStorage.getItem(UTF8ToString(name));
      HEAP32[problem >> 2] = 0;
      return text === null ? 0 : stringToNewUTF8(text);
    } catch (e) {
      HEAP32[problem >> 2] = 1;
      return 0;
    }
  },

  // Null once the item is stored, else the browser's reason.
  furrow_storage_write__deps: ["$stringToNewUTF8"],
  furrow_storage_write: function (name, text) {
    try {
      localStorage.setItem(UTF8ToString(name), UTF8ToString(text));
      return 0;
    } catch (e) {
      return stringToNewUTF8(String(e && e.name ? e.name + ": " + e.message : e));
    }
  },

  // Analytics lines: printed, and appended to the item, which keeps the newest `maxKept`.
  furrow_keep_events: function (item, raw, maxKept) {
    const lines = UTF8ToString(raw).split("\n").filter((line) => line.length > 0);
    for (const line of lines) console.info("analytics " + line);
    try {
      const name = UTF8ToString(item);
      const kept = (localStorage.getItem(name) || "").split("\n").filter((l) => l.length > 0);
      localStorage.setItem(name, kept.concat(lines).slice(-maxKept).join("\n") + "\n");
    } catch (e) {
      console.warn("web: analytics events cannot be kept in local storage: " + e);
    }
  },

  // The page's sound. Browsers let a page's audio start only from a gesture, so the
  // AudioContext is made, or resumed, on every pointer, touch or key event until it runs, and
  // suspended while the page is hidden (the game stops then too). An AudioWorklet
  // (audio_worklet.js) plays the game's mix on the audio thread from a shared ring of samples,
  // which the page tops up from the game's mixer every frame and on a timer. For tests,
  // globalThis.furrowAudio counts the blocks mixed and keeps the loudest sample.
  furrow_audio_open: function () {
    if (globalThis.furrowAudio) return;
    const audio = {context: null, node: null, wokenAt: -Infinity, broken: false, blocks: 0,
                   peak: 0, starting: false};
    globalThis.furrowAudio = audio;
    const Context = typeof window === "undefined" ? undefined
                                                  : window.AudioContext || window.webkitAudioContext;
    if (!Context || typeof AudioWorkletNode === "undefined") {
      console.warn("web: this browser has no Web Audio worklets; the game plays silent");
      return;
    }
    // About 85 ms of sound at 48 kHz kept ahead: short enough to keep up with the picture,
    // long enough that a slow frame does not starve it.
    const kAhead = 4096;
    const kRing = 16384;
    const kBlock = 512;
    const samples = new Float32Array(new SharedArrayBuffer(kRing * 4));
    const counts = new Int32Array(new SharedArrayBuffer(8));
    const topUp = () => {
      if (!audio.node || audio.context.state !== "running") return;
      const rate = audio.context.sampleRate;
      let written = Atomics.load(counts, 0);
      while (written - Atomics.load(counts, 1) < kAhead) {
        const at = _furrow_audio_mix(kBlock, rate) >> 2;
        let peak = audio.peak;
        for (let i = 0; i < kBlock; ++i) {
          const sample = at ? HEAPF32[at + i] : 0;
          samples[(written + i) % kRing] = sample;
          peak = Math.max(peak, Math.abs(sample));
        }
        written += kBlock;
        Atomics.store(counts, 0, written);
        audio.peak = peak;
        if (at) ++audio.blocks;
      }
    };
    audio.topUp = topUp;
    const make = () => {
      const context = new Context({latencyHint: "interactive"});
      audio.context = context;
      audio.starting = true;
      context.audioWorklet.addModule("audio_worklet.js").then(() => {
        const node = new AudioWorkletNode(context, "furrow-mix", {
          numberOfInputs: 0, numberOfOutputs: 1, outputChannelCount: [1],
          processorOptions: {samples: samples.buffer, counts: counts.buffer}});
        node.connect(context.destination);
        audio.node = node;
        topUp();
        const ms = (kAhead / context.sampleRate + (context.baseLatency || 0)) * 1000;
        console.info("web: sound at " + context.sampleRate + " Hz, about " + ms.toFixed(0) +
                     " ms behind");
      }).catch((e) => {
        audio.broken = true;
        console.warn("web: the game plays silent: " + e);
      });
    };
    // A resume the browser does not allow yet stays pending, so every gesture asks again.
    const wake = () => {
      if (audio.broken) return;
      audio.wokenAt = performance.now();
      try {
        if (!audio.context) make();
      } catch (e) {
        audio.broken = true;
        console.warn("web: the game plays silent: " + e);
        return;
      }
      if (audio.context.state !== "running")
        audio.context.resume().catch((e) => console.warn("web: the sound cannot start: " + e));
    };
    for (const type of ["pointerdown", "pointerup", "touchend", "mousedown", "keydown", "click"])
      window.addEventListener(type, wake, true);
    document.addEventListener("visibilitychange", () => {
      if (!audio.context) return;
      if (document.visibilityState === "hidden") audio.context.suspend();
      else wake();
    });
    // Frames top the ring up (furrow_tell_page); the timer keeps it full between slow frames.
    setInterval(topUp, 20);
  },

  // 1 while the page's sound is heard, or about to be: a gesture asked for it just now.
  furrow_audio_live: function () {
    const audio = globalThis.furrowAudio;
    if (!audio || !audio.context) return 0;
    return audio.context.state === "running" || performance.now() - audio.wokenAt < 1000 ? 1 : 0;
  },

  // What the page shows of the game for tests and benchmarks: frames drawn, the game's
  // frame, when the first frame was drawn and the time the frames took.
  furrow_tell_page: function (drawn, gameFrame, nowMs, frameMs, sceneScale) {
    const stats = globalThis.furrowStats || (globalThis.furrowStats = {frames: 0, frameMs: 0});
    if (drawn === 1) {
      stats.firstFrameMs = nowMs;
      console.info("first frame drawn at " + nowMs.toFixed(0) + " ms");
      const status = document.getElementById("status");
      if (status) status.textContent = "";
    }
    stats.frames = drawn;
    stats.gameFrame = gameFrame;
    stats.frameMs += frameMs;
    stats.sceneScale = sceneScale;
    if (globalThis.furrowAudio && globalThis.furrowAudio.topUp) globalThis.furrowAudio.topUp();
  },

  // The frame the page lets the game run to in step mode (the page may raise it).
  furrow_page_until: function (fromQuery) {
    if (globalThis.furrowUntil === undefined) globalThis.furrowUntil = fromQuery;
    return globalThis.furrowUntil;
  },
});
