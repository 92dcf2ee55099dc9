// A WebSocket client small enough to misbehave on purpose: the upgrade request is written as
// given (any Host, any Origin), frames can be sent whole, raw or not at all, and the client
// can stop reading. It counts what the server sends.
import net from 'node:net';
import crypto from 'node:crypto';

export function upgradeRequest({ host, port, path = '/cockpit', hostHeader, origin, extra = '' }) {
  const key = crypto.randomBytes(16).toString('base64');
  return `GET ${path} HTTP/1.1\r\nHost: ${hostHeader ?? `${host}:${port}`}\r\nUpgrade: websocket\r\n` +
         `Connection: Upgrade\r\nSec-WebSocket-Key: ${key}\r\nSec-WebSocket-Version: 13\r\n` +
         (origin ? `Origin: ${origin}\r\n` : '') + extra + '\r\n';
}

// A masked client frame; `length` may claim more than the payload holds.
export function frame(opcode, payload, { fin = true, length } = {}) {
  const data = Buffer.isBuffer(payload) ? payload : Buffer.from(payload);
  const claimed = length ?? data.length;
  let header;
  if (claimed < 126) {
    header = Buffer.from([(fin ? 0x80 : 0) | opcode, 0x80 | claimed]);
  } else if (claimed < 65536) {
    header = Buffer.alloc(4);
    header[0] = (fin ? 0x80 : 0) | opcode; header[1] = 0x80 | 126; header.writeUInt16BE(claimed, 2);
  } else {
    header = Buffer.alloc(10);
    header[0] = (fin ? 0x80 : 0) | opcode; header[1] = 0x80 | 127; header.writeBigUInt64BE(BigInt(claimed), 2);
  }
  const mask = crypto.randomBytes(4);
  const masked = Buffer.from(data);
  for (let i = 0; i < masked.length; ++i) masked[i] ^= mask[i % 4];
  return Buffer.concat([header, mask, masked]);
}

export class Client {
  // Resolves once the server answered the upgrade: `status` is its HTTP status (101 when
  // upgraded), or 0 when it closed the connection without an answer.
  static connect(options) {
    return new Promise((resolve, reject) => {
      const client = new Client(net.connect(options.port, options.host), options);
      client.socket.once('error', reject);
      client.ready = resolve;
    });
  }

  constructor(socket, options) {
    this.socket = socket;
    this.status = null;
    this.buffer = Buffer.alloc(0);
    this.texts = [];
    this.pictures = 0;
    this.sounds = 0;
    this.bytes = 0;
    this.closed = false;
    this.listeners = [];
    socket.on('connect', () => socket.write(upgradeRequest(options)));
    socket.on('data', (chunk) => this.receive(chunk));
    socket.on('close', () => {
      this.closed = true;
      if (this.status === null) { this.status = 0; this.ready(this); }
    });
    socket.on('error', () => {});
  }

  receive(chunk) {
    this.bytes += chunk.length;
    this.buffer = Buffer.concat([this.buffer, chunk]);
    if (this.status === null) {
      const end = this.buffer.indexOf('\r\n\r\n');
      if (end < 0) return;
      this.status = Number(/^HTTP\/1\.1 (\d+)/.exec(this.buffer.subarray(0, end).toString())?.[1] ?? 0);
      this.buffer = this.buffer.subarray(end + 4);
      this.ready(this);
    }
    for (;;) {
      if (this.buffer.length < 2) return;
      let length = this.buffer[1] & 0x7f;
      let offset = 2;
      if (length === 126) { if (this.buffer.length < 4) return; length = this.buffer.readUInt16BE(2); offset = 4; }
      else if (length === 127) { if (this.buffer.length < 10) return; length = Number(this.buffer.readBigUInt64BE(2)); offset = 10; }
      if (this.buffer.length < offset + length) return;
      const opcode = this.buffer[0] & 0x0f;
      const payload = this.buffer.subarray(offset, offset + length);
      this.buffer = this.buffer.subarray(offset + length);
      if (opcode === 1) {
        const message = JSON.parse(payload.toString());
        this.texts.push(message);
        for (const listener of this.listeners) listener(message);
      } else if (opcode === 2) {
        if (payload[0] === 0x50 && this.pictures++ === 0) this.firstPictureBytes = payload.length;
        else if (payload[0] === 0x53) ++this.sounds;
      } else if (opcode === 9) {
        this.socket.write(frame(10, payload));
      }
    }
  }

  send(text) { this.socket.write(frame(1, text)); }
  sendRaw(bytes) { this.socket.write(bytes); }
  // Stops taking data: the server's messages pile up in the kernel's buffers, then in its own.
  stopReading() { this.socket.pause(); }
  close() { this.socket.destroy(); }

  // The next text message of the type that passes `test`, within `seconds`.
  next(type, test = () => true, seconds = 10) {
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => { remove(); reject(new Error(`no ${type} message within ${seconds} s`)); }, seconds * 1000);
      const listener = (message) => {
        if (message.type !== type || !test(message)) return;
        remove();
        resolve(message);
      };
      const remove = () => { clearTimeout(timer); this.listeners = this.listeners.filter((l) => l !== listener); };
      this.listeners.push(listener);
    });
  }

  async token(number) {
    const answer = this.next('token', (m) => m.number === number);
    this.send(`token ${number}`);
    return (await answer).value;
  }
}

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
