// The page's sound on the audio thread: plays the game's mix from a ring of samples the page
// fills (web/page_library.js, furrow_audio_open) in a buffer shared between the two threads, so
// a late frame on the page delays nothing here until the ring runs dry. The ring's two counts
// (samples written, samples read) only grow; each side writes one.
class FurrowMix extends AudioWorkletProcessor {
  constructor(options) {
    super();
    const {samples, counts} = options.processorOptions;
    this.samples = new Float32Array(samples);
    this.counts = new Int32Array(counts);
  }

  process(inputs, outputs) {
    const out = outputs[0][0];
    const size = this.samples.length;
    const written = Atomics.load(this.counts, 0);
    let read = Atomics.load(this.counts, 1);
    const ready = Math.min(out.length, written - read);
    for (let i = 0; i < ready; ++i) out[i] = this.samples[(read + i) % size];
    out.fill(0, Math.max(ready, 0));
    if (ready > 0) Atomics.store(this.counts, 1, read + ready);
    return true;
  }
}

registerProcessor("furrow-mix", FurrowMix);
