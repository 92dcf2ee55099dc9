// The cockpit's sound on the page: the server's mix, a chunk each frame, scheduled one after
// the other with Web Audio. Browsers let a page start sound only from a user's gesture, so it
// starts with the first click or key press on the page, unless muted.

const RATE = 22050;
const LEAD_S = 0.08;   // how far ahead of the clock a chunk is scheduled when the queue ran dry
const AHEAD_S = 0.4;   // more queued than this: the simulation runs faster than sound plays

export class CockpitSound {
  constructor(send) {
    this.send = send;
    this.context = null;
    this.muted = false;
    this.next = 0;
  }

  get playing() { return this.context !== null && !this.muted; }

  gesture() {
    if (this.context || this.muted) return;
    this.context = new AudioContext();
    this.context.resume();
    this.send('sound on');
  }

  setMuted(muted) {
    this.muted = muted;
    if (muted) {
      this.send('sound off');
      if (this.context) this.context.suspend();
    } else if (this.context) {
      this.context.resume();
      this.send('sound on');
    }
  }

  // A sound message: 'S', flags (1 one channel for both sides, 2 silence), 2 unused bytes,
  // u32 frames, then 16-bit samples.
  play(buffer) {
    if (!this.playing) return;
    const view = new DataView(buffer);
    const flags = view.getUint8(1);
    const frames = view.getUint32(4, true);
    if (frames === 0) return;
    const now = this.context.currentTime;
    if (this.next < now) this.next = now + LEAD_S;
    if (this.next - now > AHEAD_S) return;
    if ((flags & 2) === 0) {
      const samples = new Int16Array(buffer, 8);
      const audio = this.context.createBuffer(2, frames, RATE);
      const left = audio.getChannelData(0);
      const right = audio.getChannelData(1);
      if (flags & 1) {
        for (let i = 0; i < frames; ++i) left[i] = right[i] = samples[i] / 32768;
      } else {
        for (let i = 0; i < frames; ++i) {
          left[i] = samples[2 * i] / 32768;
          right[i] = samples[2 * i + 1] / 32768;
        }
      }
      const source = this.context.createBufferSource();
      source.buffer = audio;
      source.connect(this.context.destination);
      source.start(this.next);
    }
    this.next += frames / RATE;
  }
}
