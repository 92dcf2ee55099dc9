// The live cockpit in a real browser: Debian's Chromium, driven by playwright-core, opens
// the page of `flightsim serve`, waits for the panel to paint, clicks the flood-light
// switch, hovers the airspeed indicator, opens the throttle quadrant and drags a thrust
// lever, and checks each against the host: its trace and its tokens.
//   node cockpit_browser_test.mjs FLIGHTSIM [--screenshot FILE]
// CHROMIUM names the browser (default /usr/bin/chromium).
import test from 'node:test';
import assert from 'node:assert/strict';
import { chromium } from 'playwright-core';
import { startServer } from './support/serve.mjs';
import { Client, sleep } from './support/websocket.mjs';

const flightsim = process.argv[2];
const screenshotAt = process.argv.indexOf('--screenshot');
const screenshot = screenshotAt > 0 ? process.argv[screenshotAt + 1] : null;
const THRUST_LEVER_1 = 128;
const PANEL_LIGHTS_ON = 0x10208;

// Where a window pixel of panel window `number` is on the page.
async function pagePoint(page, number, x, y) {
  return page.evaluate(([n, px, py]) => {
    const canvas = document.querySelector(`[data-window="${n}"] canvas`);
    const box = canvas.getBoundingClientRect();
    return { x: box.left + (px + 0.5) * box.width / canvas.width, y: box.top + (py + 0.5) * box.height / canvas.height };
  }, [number, x, y]);
}

// The pixels of a rectangle of a window's canvas, as one string to compare.
async function pixels(page, number, x, y, width, height) {
  return page.evaluate(([n, px, py, w, h]) => {
    const canvas = document.querySelector(`[data-window="${n}"] canvas`);
    return Array.from(canvas.getContext('2d').getImageData(px, py, w, h).data).join(',');
  }, [number, x, y, width, height]);
}

async function until(what, condition, seconds = 10) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const value = await condition();
    if (value) return value;
    if (Date.now() > end) throw new Error(`${what}: not within ${seconds} s`);
    await sleep(100);
  }
}

test('the live cockpit in Chromium', { timeout: 120000 }, async () => {
  const server = await startServer({ flightsim, args: ['--preset', 'cold'] });
  const browser = await chromium.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true });
  const problems = [];
  try {
    const page = await browser.newPage({ viewport: { width: 1400, height: 860 } });
    page.on('console', (message) => { if (message.type() === 'error') problems.push(message.text()); });
    page.on('pageerror', (error) => problems.push(error.message));
    await page.goto(server.url);
    await page.waitForSelector('[data-window="0"] canvas[data-frame]', { timeout: 20000 });
    const host = await Client.connect({ host: server.host, port: server.port, origin: server.url.replace(/\/$/, '') });

    // The flood-light switch (FLOOD_SW at 10, 10, 100 wide): its lever turns up, the module
    // sends the host's panel-lights event.
    const before = await pixels(page, 0, 10, 10, 100, 100);
    const flood = await pagePoint(page, 0, 30, 30);
    await page.mouse.move(flood.x, flood.y);
    await until('the hand over the flood-light switch',
                () => page.$eval('[data-window="0"] canvas', (c) => c.style.cursor === 'pointer'));
    await page.mouse.click(flood.x, flood.y);
    await until('the flood-light switch drawn up', async () => (await pixels(page, 0, 10, 10, 100, 100)) !== before);
    // The trace is handed on once a second.
    await until('the click and the panel lights in the trace', () => {
      const trace = server.traceLines();
      return trace.some((l) => l.type === 'mouse' && l.gauge === 'FLOOD_SW') &&
             trace.some((l) => l.type === 'key' && l.event === `0x${PANEL_LIGHTS_ON.toString(16).toUpperCase()}` &&
                               l.source === 'module');
    });
    assert.equal(await host.token(10), 1);

    // The airspeed indicator (ASI at 10, 130, 150 wide) shows its tooltip with the host's speed.
    const asi = await pagePoint(page, 0, 85, 205);
    await page.mouse.move(asi.x, asi.y);
    const tooltip = await until('the airspeed tooltip', async () => {
      const text = await page.$eval('#tooltip', (t) => (t.hidden ? '' : t.textContent));
      return /^Airspeed Indicator \(\d+ knots\)$/.test(text) ? text : '';
    });
    assert.equal(tooltip, `Airspeed Indicator (${Math.trunc(await host.token(61))} knots)`);

    // The throttle quadrant's window opens from the strip, and closes again from it.
    await page.click('#windows button[data-window="3"]');
    await page.waitForSelector('section[data-window="3"]:not([hidden]) canvas[data-frame]', { timeout: 10000 });

    // Thrust lever 1 (area 182 to 212 across the quadrant) dragged up from idle.
    const leverBefore = await host.token(THRUST_LEVER_1);
    const from = await pagePoint(page, 3, 196, 200);
    const to = await pagePoint(page, 3, 196, 40);
    await page.mouse.move(from.x, from.y);
    await page.mouse.down();
    for (let step = 1; step <= 10; ++step) {
      await page.mouse.move(from.x, from.y + ((to.y - from.y) * step) / 10);
      await sleep(40);
    }
    await page.mouse.up();
    const leverAfter = await until('thrust lever 1 moved', async () => {
      const value = await host.token(THRUST_LEVER_1);
      return value > leverBefore + 5000 ? value : 0;
    });
    await until('the lever in the trace', () =>
      server.traceLines().some((l) => l.type === 'key' && l.name === 'thrust lever 1 set' && l.value === leverAfter));

    if (screenshot) {
      await page.mouse.move(asi.x, asi.y);
      await sleep(1500);
      await page.screenshot({ path: screenshot });
    }
    await page.click('#windows button[data-window="3"]');
    await page.waitForSelector('section[data-window="3"][hidden]', { state: 'attached', timeout: 10000 });
    host.close();
    assert.deepEqual(problems, [], 'no console errors');
  } finally {
    await browser.close();
    const code = await server.stop();
    assert.equal(code, 0, server.log());
    server.remove();
  }
});
