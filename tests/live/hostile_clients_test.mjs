// Hostile clients against `flightsim serve`: garbage, oversized and fragmented frames, a
// flood of clicks, a cross-origin upgrade, a wrong Host header and a client that never
// reads, all at once while a well-behaved client watches. The frame loop must keep going,
// the module must keep its state, every refusal must be logged, and the host must stop
// cleanly at the end (under the sanitizers too).
//   node hostile_clients_test.mjs FLIGHTSIM
import test from 'node:test';
import assert from 'node:assert/strict';
import http from 'node:http';
import { startServer } from './support/serve.mjs';
import { Client, frame, sleep } from './support/websocket.mjs';

const flightsim = process.argv[2];
const ATTACK_MS = 6000;
const PANEL_LIGHTS = 10;  // token: the flood-light switch turns the panel lights on
const THRUST_LEVER_1 = 128;

test('hostile clients leave the cockpit flying', { timeout: 120000 }, async () => {
  // A frame that claims a terabyte makes the web server's allocation fail, as it does without
  // the sanitizer, rather than stop the process.
  process.env.ASAN_OPTIONS = [process.env.ASAN_OPTIONS, 'allocator_may_return_null=1'].filter(Boolean).join(':');
  const server = await startServer({ flightsim });
  const at = { host: server.host, port: server.port };
  const origin = server.url.replace(/\/$/, '');
  try {
    const watcher = await Client.connect({ ...at, origin });
    assert.equal(watcher.status, 101);
    await watcher.next('session');
    // The flood-light switch at window pixel 30, 30 of the main panel; the levers to 12000.
    watcher.send('press 0 30 30');
    watcher.send('release');
    watcher.send('key throttle_full');
    await sleep(300);
    assert.equal(await watcher.token(PANEL_LIGHTS), 1);
    const lever = await watcher.token(THRUST_LEVER_1);
    assert.ok(lever > 16000, `thrust lever 1 at ${lever}`);

    const statuses = [];
    watcher.listeners.push((m) => { if (m.type === 'status') statuses.push({ frame: m.frame, at: Date.now() }); });
    const picturesBefore = watcher.pictures;

    // Upgrades and requests that must be refused.
    const crossOrigin = await Client.connect({ ...at, origin: 'http://evil.example' });
    const wrongHost = await Client.connect({ ...at, hostHeader: 'evil.example', origin: 'http://evil.example' });
    const rebound = await Client.connect({ ...at, hostHeader: `attacker.example:${server.port}` });
    const page = await new Promise((resolve, reject) => {
      http.get({ ...at, path: '/', headers: { Host: 'attacker.example' } }, (response) => {
        response.resume();
        resolve(response.statusCode);
      }).on('error', reject);
    });
    for (const refused of [crossOrigin, wrongHost, rebound]) assert.notEqual(refused.status, 101);
    assert.equal(page, 403);

    // A client that takes nothing while the panel streams to it, sound included.
    const stalled = await Client.connect(at);
    stalled.send('sound on');
    stalled.stopReading();

    const end = Date.now() + ATTACK_MS;
    // Each attack on a connection of its own, every one at least once, then again until the end.
    const attacks = [
      (client) => client.sendRaw(Buffer.from('\x81\xff\xff\xff garbage that is no frame at all')),
      (client, bytes) => client.sendRaw(frame(1, bytes)),                       // not text at all
      (client, bytes) => client.sendRaw(frame(2, bytes)),                       // binary
      (client) => client.sendRaw(frame(1, 'press 0 1', { fin: false })),        // a fragment
      (client) => client.sendRaw(frame(1, 'x'.repeat(300000))),                // oversized
      (client) => client.sendRaw(frame(1, 'y'.repeat(64), { length: 2 ** 40 })),  // claims a terabyte
      (client) => client.sendRaw(frame(3, 'reserved opcode')),
      ...['fly away', 'press 0 99999999 1', 'window 999 open', 'key fly_away', 'token 999999',
          'scenario ../../etc', 'rate 3', 'press  0 1 1', 'sound maybe', '\u00ff\u00fe', ''].map((text) => (client) => client.send(text)),
    ];
    const garbage = async () => {
      for (let i = 0; i < 200 && (i < attacks.length || Date.now() < end); ++i) {
        const client = await Client.connect(at);
        const bytes = Buffer.from(Array.from({ length: 64 }, (_, k) => (i * 131 + k * 17) & 0xff));
        attacks[i % attacks.length](client, bytes);
        await sleep(40);
        client.close();
      }
    };
    const flood = async () => {
      const client = await Client.connect({ ...at, origin });
      let sent = 0;
      while (Date.now() < end) {
        for (let k = 0; k < 50; ++k, sent += 2) {
          client.send('press 0 30 650');  // the airspeed face below the knobs: no area, a click all the same
          client.send('release');
        }
        await sleep(20);
      }
      client.close();
      return sent;
    };
    const [, sent] = await Promise.all([garbage(), flood()]);

    // The loop kept its frames: between the first and the last status of the attack it ran
    // at least half of real time (a loop held up by a client would stand still).
    assert.ok(statuses.length >= 3, `${statuses.length} status messages during the attack`);
    const first = statuses[0];
    const last = statuses[statuses.length - 1];
    const frames = last.frame - first.frame;
    const expected = ((last.at - first.at) / 1000) * 18;
    assert.ok(frames >= expected / 2, `${frames} frames in ${(last.at - first.at) / 1000} s`);
    assert.ok(watcher.pictures > picturesBefore || frames > 0);

    // The module kept its state: the panel lights on, the levers where they were.
    assert.equal(await watcher.token(PANEL_LIGHTS), 1);
    assert.equal(await watcher.token(THRUST_LEVER_1), lever);
    stalled.close();
    watcher.close();

    const log = server.log();
    for (const said of ['is not the address served', 'a WebSocket from the page of another site',
                        'more than 200', 'more than 60 messages a second', 'not text', 'sent in fragments',
                        'unknown verb', 'not a whole number', 'no window 999', 'no flying key fly_away',
                        'is not served', 'is offered', 'no simulation rate 3', 'not single blanks',
                        'sound takes on or off', 'a character that is not', 'an empty message'])
      assert.ok(log.includes(said), `the log says "${said}"`);
    // The flood was held to the message rate: what reached the mouse is bounded by it.
    const mouse = server.traceLines().filter((line) => line.type === 'mouse').length;
    assert.ok(mouse < sent, `${mouse} of ${sent} flood messages reached the mouse`);
  } finally {
    const code = await server.stop();
    const log = server.log();
    assert.equal(code, 0, log);
    assert.match(log, /stopped: the module is stopped, kivdata.ins saved/);
    assert.doesNotMatch(log, /AddressSanitizer|runtime error|LeakSanitizer/);
    server.remove();
  }
});
