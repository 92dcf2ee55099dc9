// The panel windows on the page: one canvas each at the window's own pixel size, scaled
// together to fit the browser window, drawn from the picture messages of the server, and the
// pointer over them turned into the host's mouse: press, drag, release, and hover for the
// cursor and the tooltip.

const CURSORS = { none: 'default', arrow: 'default', up: 'n-resize', down: 's-resize', left: 'w-resize',
                  right: 'e-resize', hand: 'pointer' };
const HOVER_INTERVAL_MS = 60;      // at most this often a hover while the pointer moves
const TOOLTIP_REFRESH_MS = 500;    // a resting pointer's tooltip is asked for again: its values move
const LARGEST_COORDINATE = 100000;

function clampCoordinate(value) {
  return Math.max(-LARGEST_COORDINATE, Math.min(LARGEST_COORDINATE, Math.floor(value)));
}

class PanelWindow {
  constructor(deck, info) {
    this.deck = deck;
    this.number = info.number;
    this.element = document.createElement('section');
    this.element.className = 'window';
    this.element.dataset.window = String(info.number);
    const title = document.createElement('h2');
    this.titleText = document.createElement('span');
    const close = document.createElement('button');
    close.type = 'button';
    close.textContent = '\u00d7';
    close.title = 'Close this window';
    close.addEventListener('click', () => deck.send(`window ${this.number} close`));
    title.append(this.titleText, close);
    this.canvas = document.createElement('canvas');
    this.context = this.canvas.getContext('2d', { alpha: false });
    this.element.append(title, this.canvas);
    this.dragTitle(title);
    this.listen();
    this.update(info);
  }

  update(info) {
    this.title = info.title;
    this.titleText.textContent = info.title;
    this.canvas.setAttribute('aria-label', info.title);
    if (info.width > 0 && info.height > 0) this.ensureSize(info.width, info.height, true);
  }

  // A canvas that must change size is cleared: the next picture of the window comes whole.
  ensureSize(width, height, exact = false) {
    const wider = exact ? width !== this.canvas.width : width > this.canvas.width;
    const taller = exact ? height !== this.canvas.height : height > this.canvas.height;
    if (!wider && !taller) return;
    this.canvas.width = exact ? width : Math.max(width, this.canvas.width);
    this.canvas.height = exact ? height : Math.max(height, this.canvas.height);
    this.deck.layout();
  }

  // The window pixel under a pointer event.
  pixel(event) {
    const box = this.canvas.getBoundingClientRect();
    const scaleX = this.canvas.width / (box.width || 1);
    const scaleY = this.canvas.height / (box.height || 1);
    return { x: clampCoordinate((event.clientX - box.left) * scaleX), y: clampCoordinate((event.clientY - box.top) * scaleY) };
  }

  listen() {
    const canvas = this.canvas;
    canvas.addEventListener('pointerdown', (event) => {
      if (event.button !== 0) return;
      canvas.setPointerCapture(event.pointerId);
      const p = this.pixel(event);
      this.deck.pressed = this;
      this.deck.hideTooltip();
      this.deck.send(`press ${this.number} ${p.x} ${p.y}`);
    });
    canvas.addEventListener('pointermove', (event) => {
      const p = this.pixel(event);
      if (this.deck.pressed === this) {
        this.deck.moveTo(p);
      } else if (!this.deck.pressed) {
        this.deck.hoverAt({ window: this, x: p.x, y: p.y, clientX: event.clientX, clientY: event.clientY });
      }
    });
    const let_go = () => {
      if (this.deck.pressed !== this) return;
      this.deck.flushMove();
      this.deck.send('release');
      this.deck.pressed = null;
    };
    canvas.addEventListener('pointerup', let_go);
    canvas.addEventListener('pointercancel', let_go);
    canvas.addEventListener('pointerleave', () => {
      if (this.deck.pressed) return;
      this.deck.hovering = null;
      this.deck.hideTooltip();
    });
  }

  // Floating windows are moved by their title bar.
  dragTitle(title) {
    title.addEventListener('pointerdown', (event) => {
      if (event.target.closest('button') || this.element.classList.contains('main')) return;
      title.setPointerCapture(event.pointerId);
      const startX = event.clientX - this.element.offsetLeft;
      const startY = event.clientY - this.element.offsetTop;
      const move = (e) => {
        this.element.style.left = `${e.clientX - startX}px`;
        this.element.style.top = `${e.clientY - startY}px`;
        this.placed = true;
      };
      const up = () => {
        title.removeEventListener('pointermove', move);
        title.removeEventListener('pointerup', up);
      };
      title.addEventListener('pointermove', move);
      title.addEventListener('pointerup', up);
    });
  }
}

export class Deck {
  constructor(element, send, tooltip) {
    this.element = element;
    this.send = send;
    this.tooltip = tooltip;
    this.windows = new Map();
    this.order = [];
    this.drawing = Promise.resolve();
    this.pressed = null;
    this.hovering = null;
    this.pendingMove = null;
    this.lastHoverSent = 0;
    this.hoverTimer = 0;
    window.addEventListener('resize', () => this.layout());
    setInterval(() => { if (this.hovering && !this.pressed) this.sendHover(); }, TOOLTIP_REFRESH_MS);
  }

  // The panel's windows as the session lists them: open ones shown, closed ones hidden.
  setWindows(list) {
    const numbers = new Set(list.map((info) => info.number));
    for (const [number, win] of this.windows) {
      if (!numbers.has(number)) {
        win.element.remove();
        this.windows.delete(number);
      }
    }
    for (const info of list) {
      let win = this.windows.get(info.number);
      if (!win) {
        win = new PanelWindow(this, info);
        this.windows.set(info.number, win);
        this.element.append(win.element);
      } else {
        win.update(info);
      }
      const wasOpen = win.open;
      win.open = info.open;
      win.element.hidden = !info.open;
      if (info.open && !wasOpen) win.placed = false;
    }
    this.order = list.map((info) => info.number);
    this.layout();
  }

  // One scale for every window: the main (first open) window fits the deck; the others float
  // over it, each in the cascade's next place until it is moved.
  layout() {
    const open = this.order.map((n) => this.windows.get(n)).filter((w) => w && w.open);
    if (open.length === 0) return;
    const main = open[0];
    const box = this.element.getBoundingClientRect();
    const scale = Math.min(box.width / (main.canvas.width || 1), box.height / (main.canvas.height || 1), 2);
    let cascade = 0;
    for (const win of this.windows.values()) {
      win.canvas.style.width = `${Math.round(win.canvas.width * scale)}px`;
      win.canvas.style.height = `${Math.round(win.canvas.height * scale)}px`;
      win.element.classList.toggle('main', win === main);
      if (win === main || !win.open) continue;
      if (!win.placed) {
        const width = win.canvas.width * scale;
        win.element.style.left = `${Math.max(0, box.width - width - 12 - cascade * 28)}px`;
        win.element.style.top = `${12 + cascade * 36}px`;
      }
      ++cascade;
    }
    main.element.style.left = '0px';
    main.element.style.top = '0px';
  }

  moveTo(point) {
    const first = this.pendingMove === null;
    this.pendingMove = point;
    if (first) requestAnimationFrame(() => this.flushMove());
  }

  flushMove() {
    if (this.pendingMove === null || !this.pressed) {
      this.pendingMove = null;
      return;
    }
    this.send(`move ${this.pendingMove.x} ${this.pendingMove.y}`);
    this.pendingMove = null;
  }

  hoverAt(where) {
    this.hovering = where;
    const wait = HOVER_INTERVAL_MS - (performance.now() - this.lastHoverSent);
    if (wait <= 0) {
      this.sendHover();
    } else if (!this.hoverTimer) {
      this.hoverTimer = setTimeout(() => { this.hoverTimer = 0; this.sendHover(); }, wait);
    }
  }

  sendHover() {
    const where = this.hovering;
    if (!where) return;
    this.lastHoverSent = performance.now();
    this.send(`hover ${where.window.number} ${where.x} ${where.y}`);
  }

  // The server's answer to a hover: the cursor the gauge asks for and its tooltip.
  hovered(answer) {
    const where = this.hovering;
    const win = this.windows.get(answer.window);
    if (!win) return;
    win.canvas.style.cursor = CURSORS[answer.cursor] || 'default';
    if (!where || where.window !== win || this.pressed) return;
    if (answer.tooltip) {
      this.tooltip.textContent = answer.tooltip;
      this.tooltip.style.left = `${where.clientX + 14}px`;
      this.tooltip.style.top = `${where.clientY + 18}px`;
      this.tooltip.hidden = false;
    } else {
      this.hideTooltip();
    }
  }

  hideTooltip() { this.tooltip.hidden = true; }

  // A picture message: its rectangles decoded together, then drawn in order, one message
  // after the other.
  picture(buffer) {
    this.drawing = this.drawing.then(() => this.draw(buffer)).catch((error) => {
      console.warn('a picture could not be drawn:', error);
    });
  }

  async draw(buffer) {
    const view = new DataView(buffer);
    const count = view.getUint16(2, true);
    const frame = view.getUint32(4, true);
    const parts = [];
    let offset = 8;
    for (let i = 0; i < count && offset + 14 <= buffer.byteLength; ++i) {
      const bytes = view.getUint32(offset + 10, true);
      const png = new Blob([new Uint8Array(buffer, offset + 14, bytes)], { type: 'image/png' });
      parts.push({ number: view.getUint16(offset, true), x: view.getUint16(offset + 2, true),
                   y: view.getUint16(offset + 4, true), width: view.getUint16(offset + 6, true),
                   height: view.getUint16(offset + 8, true), image: createImageBitmap(png) });
      offset += 14 + bytes;
    }
    const images = await Promise.all(parts.map((part) => part.image));
    parts.forEach((part, k) => {
      const win = this.windows.get(part.number);
      if (win) {
        win.ensureSize(part.x + part.width, part.y + part.height);
        win.context.drawImage(images[k], part.x, part.y);
        win.canvas.dataset.frame = String(frame);
      }
      images[k].close();
    });
  }
}
