// The live cockpit page: one WebSocket to the host, the panel windows (panel.js), the sound
// (sound.js), the flying keys and the control strip.
import { Deck } from './panel.js';
import { CockpitSound } from './sound.js';

const PICTURE = 0x50;  // 'P'
const SOUND = 0x53;    // 'S'
const NOTICE_MS = 6000;

const byId = (id) => document.getElementById(id);
let socket = null;
let retryMs = 500;
let keymap = new Map();

function send(text) {
  if (socket && socket.readyState === WebSocket.OPEN) socket.send(text);
}

const deck = new Deck(byId('deck'), send, byId('tooltip'));
const sound = new CockpitSound(send);

function connect() {
  socket = new WebSocket(`ws://${location.host}/cockpit`);
  socket.binaryType = 'arraybuffer';
  socket.addEventListener('open', () => {
    retryMs = 500;
    byId('connection').textContent = 'live';
    byId('connection').className = 'on';
    if (sound.playing) send('sound on');
  });
  socket.addEventListener('close', () => {
    byId('connection').textContent = 'reconnecting';
    byId('connection').className = 'off';
    setTimeout(connect, retryMs);
    retryMs = Math.min(retryMs * 2, 8000);
  });
  socket.addEventListener('message', (event) => {
    if (typeof event.data === 'string') {
      onText(JSON.parse(event.data));
      return;
    }
    const kind = new Uint8Array(event.data, 0, 1)[0];
    if (kind === PICTURE) deck.picture(event.data);
    else if (kind === SOUND) sound.play(event.data);
  });
}

function onText(message) {
  switch (message.type) {
    case 'session': onSession(message); break;
    case 'status': onStatus(message); break;
    case 'hover': deck.hovered(message); break;
    case 'notice': showNotice(message.text); break;
    default: break;
  }
}

function option(value, text) {
  const element = document.createElement('option');
  element.value = value;
  element.textContent = text;
  return element;
}

function onSession(session) {
  deck.setWindows(session.windows);
  const windows = byId('windows');
  windows.replaceChildren(...session.windows.map((info) => {
    const button = document.createElement('button');
    button.type = 'button';
    button.textContent = info.title;
    button.dataset.window = String(info.number);
    button.setAttribute('aria-pressed', String(info.open));
    button.addEventListener('click', () => send(`window ${info.number} ${info.open ? 'close' : 'open'}`));
    return button;
  }));
  const scenario = byId('scenario');
  scenario.replaceChildren(option('', 'Scenario\u2026'), ...session.scenarios.map((name) => option(name, name)));
  const rate = byId('rate');
  if (rate.options.length !== session.rates.length)
    rate.replaceChildren(...session.rates.map((r) => option(String(r), `${r}\u00d7`)));
  keymap = new Map();
  const rows = [];
  for (const key of session.keys) {
    for (const name of key.keys.split(' ')) keymap.set(name, key.name);
    const row = document.createElement('tr');
    const keys = document.createElement('td');
    for (const name of key.keys.split(' ')) {
      const kbd = document.createElement('kbd');
      kbd.textContent = name;
      keys.append(kbd);
    }
    const what = document.createElement('td');
    what.textContent = key.description;
    row.append(keys, what);
    rows.push(row);
  }
  byId('keys-list').replaceChildren(...rows);
}

function onStatus(status) {
  byId('pause').setAttribute('aria-pressed', String(status.paused));
  byId('pause').textContent = status.paused ? 'Paused' : 'Pause';
  const rate = byId('rate');
  if (document.activeElement !== rate) rate.value = String(status.rate);
  const parts = [status.time, status.flight];
  if (status.line > 0) parts.push(`line ${status.line}`);
  parts.push(`${status.clients} connected`);
  byId('status').textContent = parts.join(' \u00b7 ');
}

let noticeTimer = 0;
function showNotice(text) {
  const notice = byId('notice');
  notice.textContent = text;
  notice.hidden = false;
  clearTimeout(noticeTimer);
  noticeTimer = setTimeout(() => { notice.hidden = true; }, NOTICE_MS);
}

for (const button of document.querySelectorAll('[data-preset]'))
  button.addEventListener('click', () => send(`preset ${button.dataset.preset}`));
byId('scenario').addEventListener('change', (event) => {
  if (event.target.value) send(`scenario ${event.target.value}`);
  event.target.value = '';
});
byId('pause').addEventListener('click', () => send('pause'));
byId('rate').addEventListener('change', (event) => send(`rate ${event.target.value}`));
byId('sound').addEventListener('click', () => {
  sound.setMuted(!sound.muted);
  byId('sound').textContent = sound.muted ? 'Sound: off' : 'Sound: on';
  byId('sound').setAttribute('aria-pressed', String(sound.muted));
});
byId('keys-button').addEventListener('click', () => byId('keys').showModal());

// The first gesture on the page may start the sound; the mute button's own click mutes first.
document.addEventListener('pointerdown', (event) => {
  if (!event.target.closest('#sound')) sound.gesture();
}, true);
document.addEventListener('keydown', (event) => {
  if (event.target.closest('select, dialog') || event.ctrlKey || event.altKey || event.metaKey) return;
  const name = keymap.get(event.key);
  if (!name) return;
  event.preventDefault();
  sound.gesture();
  if (event.repeat && !name.startsWith('throttle_')) return;
  send(`key ${name}`);
});

connect();
