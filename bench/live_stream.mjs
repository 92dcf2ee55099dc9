// What the live cockpit costs and delivers: `flightsim serve` on a panel, N well-behaved
// clients on loopback, measured over a stretch after a warm-up: picture messages and bytes
// each client received a second, the frames the host ran a second, and the processor time
// the server used (user + system, from /proc) as a share of one core.
//   node bench/live_stream.mjs FLIGHTSIM PANEL CLIENTS [SECONDS]
import fs from 'node:fs';
import { startServer } from '../tests/live/support/serve.mjs';
import { Client, sleep } from '../tests/live/support/websocket.mjs';

const [flightsim, panel, clientsText, secondsText = '10'] = process.argv.slice(2);
const clients = Number(clientsText);
const seconds = Number(secondsText);
const TICKS_PER_SECOND = 100;  // USER_HZ of /proc/PID/stat

function cpuSeconds(pid) {
  const fields = fs.readFileSync(`/proc/${pid}/stat`, 'utf8').split(') ')[1].split(' ');
  return (Number(fields[11]) + Number(fields[12])) / TICKS_PER_SECOND;  // utime, stime
}

const server = await startServer({ flightsim, args: [panel, '--preset', 'cruise'] });
try {
  const origin = server.url.replace(/\/$/, '');
  const connected = [];
  for (let i = 0; i < clients; ++i) connected.push(await Client.connect({ host: server.host, port: server.port, origin }));
  // A turn and a climb keep the needles of the whole deck moving.
  connected[0].send('key throttle_full');
  await sleep(3000);
  const start = { at: Date.now(), cpu: cpuSeconds(server.process.pid), frame: (await connected[0].next('status')).frame,
                  pictures: connected.map((c) => c.pictures), bytes: connected.map((c) => c.bytes) };
  await sleep(seconds * 1000);
  const endStatus = await connected[0].next('status');
  const elapsed = (Date.now() - start.at) / 1000;
  const cpu = cpuSeconds(server.process.pid) - start.cpu;
  const perClient = connected.map((c, k) => ({ pictures: (c.pictures - start.pictures[k]) / elapsed,
                                               bytes: (c.bytes - start.bytes[k]) / elapsed }));
  const mean = (key) => perClient.reduce((sum, c) => sum + c[key], 0) / perClient.length;
  const least = Math.min(...perClient.map((c) => c.pictures));
  console.log(`live_stream: ${clients} client${clients > 1 ? 's' : ''}: ` +
              `${mean('pictures').toFixed(1)} pictures a second to each (least ${least.toFixed(1)}), ` +
              `${(mean('bytes') / 1024).toFixed(0)} KiB a second to each, ` +
              `host ${((endStatus.frame - start.frame) / elapsed).toFixed(1)} frames a second, ` +
              `server CPU ${((cpu / elapsed) * 100).toFixed(0)} % of one core; ` +
              `the whole panel, as a client joining is sent it, ${(connected[0].firstPictureBytes / 1024).toFixed(0)} KiB`);
  for (const client of connected) client.close();
} finally {
  await server.stop();
  server.remove();
}
