// Answers that take a while. A puzzle whose work the engine estimated past
// a few milliseconds was opened in the worker (open(), puzzle_settings.js),
// and each answer it gives is work of that size too: a fewest answer walks
// its quiet combinations, any other works through the whole puzzle. While
// such an answer is worked out, the status line shows its progress and
// Cancel; Cancel ends the worker, and with it the work, and opens the same
// puzzle again in a new one, so that the page goes on as before.
"use strict";

// An answer within this time shows no progress at all: it would only flash.
const PROGRESS_AFTER_MS = 250;

class LongWork {
  // The engine's answer to targets ({ outcome, presses, weights }); its
  // outcome is "cancelled" when Cancel ended it.
  async askEngine(targets, fewest) {
    const puzzle = this.puzzle;
    const work = fewest ? fewestWork(this.info) : this.info.work;
    if (!(puzzle instanceof WorkerPuzzle) || work <= WORKER_WORK) return puzzle.solve(targets, fewest);
    const asked = { puzzle };
    this.asked = asked;
    const shown = setTimeout(() => {
      if (this.asked !== asked) return;
      // A fewest answer's estimate counts its walk; another's is the
      // whole puzzle's, which says little of one answer: no time is given.
      if (fewest) this.showProgress({ estimate: { work } }, false);
      else this.showProgress(null, true);
    }, PROGRESS_AFTER_MS);
    try {
      return await puzzle.solve(targets, fewest);
    } catch (error) {
      if (error.cancelled) return { outcome: "cancelled", presses: null, weights: null };
      throw error;
    } finally {
      clearTimeout(shown);
      if (this.asked === asked) {
        this.asked = null;
        this.hideProgress();
      }
    }
  }

  // The status line's Cancel: of an opening, an answer, or the opening
  // again after an answer was cancelled (which leaves the page's own
  // puzzle open instead).
  async cancelWork() {
    if (this.opening) { this.cancelOpening(); return; }
    const asked = this.asked;
    if (!asked) return;
    this.asked = null;
    this.hideProgress();
    if (asked.reopening) {
      await this.open(this.pageChoice(this.mode));
      this.say(this.t.reopenCancelled, "error");
      return;
    }
    this.say(this.t.answerCancelled, "error");
    const reopening = { puzzle: asked.puzzle, reopening: true };
    this.asked = reopening;
    const work = this.info.work;
    const shown = setTimeout(() => {
      if (this.asked === reopening) this.showProgress({ estimate: { work } }, false);
    }, PROGRESS_AFTER_MS);
    try {
      await asked.puzzle.reopen();
    } catch {
      // Cancelled in turn: the page's own puzzle is open by now.
    } finally {
      clearTimeout(shown);
      if (this.asked === reopening) {
        this.asked = null;
        this.hideProgress();
      }
    }
  }
}
mixInto(App, LongWork);
