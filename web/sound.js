// Sound and vibration on a press and on a win: off unless the person turns
// them on, and then kept on this device. Tones are made with WebAudio, so
// the site carries no sound files; nothing is made or asked for while off.
"use strict";

const SOUND_KEY = "toggle-solver-sound";

class Sound {
  wireSound() {
    let kept = false;
    try { kept = localStorage.getItem(SOUND_KEY) === "on"; } catch { /* blocked: off */ }
    this.soundOn = kept;
    this.audio = null;
    $("sound").checked = kept;
    $("sound").addEventListener("change", () => {
      this.soundOn = $("sound").checked;
      try {
        if (this.soundOn) localStorage.setItem(SOUND_KEY, "on");
        else localStorage.removeItem(SOUND_KEY);
      } catch { /* blocked: kept for this visit only */ }
    });
    const label = () => App.setText($("sound-label"), this.t.sound);
    $("language").addEventListener("change", label);
    label();
  }

  // A short tick for a press, a rising chord for a win.
  feel(kind) {
    if (!this.soundOn) return;
    const win = kind === "win";
    if (typeof navigator.vibrate === "function") navigator.vibrate(win ? [40, 60, 80] : 12);
    const Context = window.AudioContext || window.webkitAudioContext;
    if (typeof Context !== "function") return;
    try {
      if (!this.audio) this.audio = new Context();
      const audio = this.audio;
      if (audio.state === "suspended") audio.resume();
      const notes = win ? [523.25, 659.25, 783.99, 1046.5] : [660];
      notes.forEach((hertz, i) => {
        const at = audio.currentTime + i * 0.09;
        const length = win ? 0.3 : 0.06;
        const tone = audio.createOscillator();
        const gain = audio.createGain();
        tone.frequency.value = hertz;
        gain.gain.setValueAtTime(0.0001, at);
        gain.gain.exponentialRampToValueAtTime(0.12, at + 0.01);
        gain.gain.exponentialRampToValueAtTime(0.0001, at + length);
        tone.connect(gain).connect(audio.destination);
        tone.start(at);
        tone.stop(at + length + 0.02);
      });
    } catch { /* no sound in this browser */ }
  }
}
mixInto(App, Sound);
