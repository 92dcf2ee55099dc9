// Starts `flightsim serve` on a free loopback port for a test or a benchmark, reads the
// address it prints, keeps what it logs, and stops it with SIGINT as a user's Ctrl-C would.
import { spawn } from 'node:child_process';
import { once } from 'node:events';
import fs from 'node:fs';
import path from 'node:path';
import os from 'node:os';

export async function startServer({ flightsim, args = [], startSeconds = 60 }) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'flightsim-serve-'));
  const trace = path.join(folder, 'trace.jsonl');
  const child = spawn(flightsim, ['serve', ...args, '--port', '0', '--run-dir', path.join(folder, 'run'),
                                  '--trace', trace], { stdio: ['ignore', 'pipe', 'pipe'] });
  let log = '';
  child.stdout.on('data', (chunk) => { log += chunk; });
  child.stderr.on('data', (chunk) => { log += chunk; });
  const exited = once(child, 'exit');
  const deadline = Date.now() + startSeconds * 1000;
  let url = null;
  while (!url) {
    const found = /the live cockpit is at (http:\/\/[^ ]+\/)/.exec(log);
    if (found) url = found[1];
    else if (child.exitCode !== null) throw new Error(`flightsim serve ended before it listened:\n${log}`);
    else if (Date.now() > deadline) throw new Error(`flightsim serve printed no address in ${startSeconds} s:\n${log}`);
    else await new Promise((resolve) => setTimeout(resolve, 50));
  }
  const address = new URL(url);
  return {
    url, folder, trace, process: child,
    host: address.hostname, port: Number(address.port),
    log: () => log,
    traceLines: () => fs.readFileSync(trace, 'utf8').split('\n').filter((line) => line).map((line) => JSON.parse(line)),
    // Ctrl-C; resolves to the exit code once the host has stopped.
    async stop(seconds = 30) {
      if (child.exitCode === null) child.kill('SIGINT');
      const timer = setTimeout(() => child.kill('SIGKILL'), seconds * 1000);
      const [code, signal] = await exited;
      clearTimeout(timer);
      return signal ? `signal ${signal}` : code;
    },
    remove() { fs.rmSync(folder, { recursive: true, force: true }); },
  };
}
