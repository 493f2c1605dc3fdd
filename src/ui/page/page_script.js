(function () {
  if (window.__spr) return;
  const S = window.__spr = {};
  const MARK = '__spravka_mark';
  let nodes = [], segStart = [], segNode = [], segOff = [], segLen = [];
  let pieces = [], length = 0, text = '', markJob = 0, marked = 0, marking = false;

  // Timers never fire in our world while the page's own scripts are off: a
  // task of ours comes through a message channel instead.
  function later(fn) {
    const channel = new MessageChannel();
    channel.port1.onmessage = function () { fn(); };
    channel.port2.postMessage(0);
  }
  // What waits for the next batch of marks to be in the page.
  let afterBatch = [];
  S.afterBatch = function (fn) { afterBatch.push(fn); };

  function skipped(el) {
    const t = el.tagName;
    return t === 'SCRIPT' || t === 'STYLE' || t === 'NOSCRIPT' || t === 'TEMPLATE' || t === 'HEAD' ||
           t === 'TITLE' || t === 'OPTION';
  }

  // The visible text: collapsible white space as the engine draws it, one
  // break character between blocks, a tab between table cells.
  S.read = function () {
    nodes = []; segStart = []; segNode = []; segOff = []; segLen = []; pieces = []; length = 0;
    let last = '\n', pendNode = -1, pendOff = 0;
    function push(nodeIndex, off, s) {
      if (pendNode >= 0) {
        const pn = pendNode; pendNode = -1;
        if (length > 0 && last !== '\n' && last !== '\t') push(pn, pendOff, ' ');
      }
      if (!s.length) return;
      const k = segStart.length - 1;
      if (nodeIndex >= 0) {
        if (k >= 0 && segNode[k] === nodeIndex && segOff[k] + segLen[k] === off && segStart[k] + segLen[k] === length) {
          segLen[k] += s.length;
        } else {
          segStart.push(length); segNode.push(nodeIndex); segOff.push(off); segLen.push(s.length);
        }
      }
      pieces.push(s); length += s.length; last = s[s.length - 1];
    }
    function space(nodeIndex, off) {
      if (length === 0 || last === '\n' || last === '\t' || last === ' ' || pendNode >= 0) return;
      pendNode = nodeIndex; pendOff = off;
    }
    function brk(ch) {
      pendNode = -1;
      if (length === 0) return;
      if (last === '\n' || last === '\t') {
        if (ch === '\n' && last === '\t') { pieces[pieces.length - 1] = pieces[pieces.length - 1].slice(0, -1) + '\n'; last = '\n'; }
        return;
      }
      push(-1, 0, ch);
    }
    function addText(node, ws) {
      const t = node.data;
      if (!t.length) return;
      const index = nodes.length; nodes.push(node);
      if (ws === 'pre' || ws === 'pre-wrap' || ws === 'break-spaces' || ws === 'pre-line') {
        const collapse = ws === 'pre-line';
        let i = 0;
        while (i < t.length) {
          const nl = t.indexOf('\n', i);
          const end = nl < 0 ? t.length : nl;
          if (collapse) addRuns(index, t, i, end); else if (end > i) push(index, i, t.substring(i, end));
          if (nl < 0) break;
          brk('\n'); i = nl + 1;
        }
        return;
      }
      addRuns(index, t, 0, t.length);
    }
    function addRuns(index, t, from, to) {
      const re = /[ \t\n\r\f]+/g; re.lastIndex = from;
      let i = from, m;
      while ((m = re.exec(t)) !== null && m.index < to) {
        if (m.index > i) push(index, i, t.substring(i, m.index));
        // A single space inside the text stays as it is; one at the end waits,
        // for a break may follow it.
        if (m[0] === ' ' && m.index + 1 < to && pendNode < 0 && length > 0 && last !== ' ' && last !== '\n' && last !== '\t') push(index, m.index, ' ');
        else space(index, m.index);
        i = Math.min(to, m.index + m[0].length);
      }
      if (i < to) push(index, i, t.substring(i, to));
    }
    const root = document.body || document.documentElement;
    if (root) {
      // Each entry: a node, what closes (false for a node to read), and its
      // parent's visibility and white space, read once with the parent.
      const stack = [[root, false, 'visible', 'normal']];
      while (stack.length) {
        const [node, closing, visibility, whiteSpace] = stack.pop();
        if (closing) { brk(closing === 'cell' ? '\t' : '\n'); continue; }
        if (node.nodeType === 3) {
          if (visibility !== 'visible') continue;
          addText(node, whiteSpace);
          continue;
        }
        if (node.nodeType !== 1 || skipped(node)) continue;
        const cs = getComputedStyle(node);
        const d = cs.display;
        if (d === 'none') continue;
        if (node.tagName === 'BR') { brk('\n'); continue; }
        const cell = d === 'table-cell';
        const block = !cell && !d.startsWith('inline') && d !== 'contents' && d !== 'ruby';
        if (cell) brk('\t');
        if (block) { brk('\n'); stack.push([node, 'block']); }
        if (cell) stack.push([node, 'cell']);
        const v = cs.visibility, ws = cs.whiteSpace;
        for (let c = node.lastChild; c; c = c.previousSibling) stack.push([c, false, v, ws]);
      }
    }
    text = pieces.join(''); pieces = [];
    if (text.endsWith('\n') || text.endsWith('\t')) text = text.slice(0, -1);
    length = text.length;
    return length;
  };
  S.chunk = function (from, size) { return text.substring(from, from + size); };
  // The text is read once per document: its load event reads it for the
  // view, and a later ask gets the same text.
  let textRead = false;
  S.readOnce = function () {
    if (!textRead) { S.read(); textRead = true; }
    return length;
  };

  // The view's side of the page's web channel, once it is open; what is
  // said before then waits for it.
  let view = null, waiting = [];
  function tell(say) { if (view) say(view); else waiting.push(say); }
  // The text that the page sends by itself; a longer text's rest is asked for in pieces.
  const TEXT_SENT = 1 << 19;
  S.connect = function () {
    if (S.connected) return;
    S.connected = true;
    if (typeof QWebChannel === 'undefined' || !window.qt || !qt.webChannelTransport) return;
    S.sendsText = true;
    new QWebChannel(qt.webChannelTransport, function (channel) {
      view = channel.objects.view;
      const said = waiting; waiting = [];
      for (const say of said) say(view);
    });
    // The document says itself when it is complete: the engine's own report
    // of the load can be lost (see PageView::LoadEnded). Its text follows at
    // once, read as a task of its own, so that neither the load's end nor
    // the page's drawing waits for it, nor the text for a question from the view.
    const loadedFrom = location.href;
    window.addEventListener('load', function (e) {
      if (!e.isTrusted) return;
      tell(function (v) { v.loaded(loadedFrom); });
      later(function () {
        const n = S.readOnce();
        const start = text.substring(0, TEXT_SENT);
        tell(function (v) { v.textRead(loadedFrom, n, start); });
      });
    });
    // A click of the reader on a link out of the book goes to the desktop,
    // not into the page.
    document.addEventListener('click', function (e) {
      const a = e.target && e.target.closest ? e.target.closest('a[href]') : null;
      if (!a) return;
      let url;
      try { url = new URL(a.getAttribute('href'), document.baseURI); } catch (err) { return; }
      const scheme = url.protocol;
      if (scheme !== 'http:' && scheme !== 'https:' && scheme !== 'mailto:') return;
      e.preventDefault();
      if (e.isTrusted) tell(function (v) { v.outsideLink(url.href); });
    }, true);
  };

  // The text node and offset where the character at p starts (asEnd: where
  // the one before it ends), following the pieces a mark split a node into.
  function resolve(node, off) {
    while (node && off > node.data.length) {
      off -= node.data.length;
      let next = node.nextSibling;
      if (next && next.nodeType === 1 && next.classList.contains(MARK)) next = next.firstChild;
      else if (!next && node.parentNode && node.parentNode.nodeType === 1 && node.parentNode.classList.contains(MARK)) next = node.parentNode.nextSibling;
      if (!next || next.nodeType !== 3) break;
      node = next;
    }
    return [node, Math.min(off, node ? node.data.length : 0)];
  }
  function seg(p, asEnd) {
    let lo = 0, hi = segStart.length - 1, k = -1;
    while (lo <= hi) {
      const mid = (lo + hi) >> 1;
      if (asEnd ? segStart[mid] < p : segStart[mid] <= p) { k = mid; lo = mid + 1; } else hi = mid - 1;
    }
    return k;
  }
  function point(p, asEnd) {
    let k = seg(p, asEnd);
    if (k < 0) k = 0;
    if (k >= segStart.length) return null;
    let off;
    if (asEnd) off = segOff[k] + Math.min(p - segStart[k], segLen[k]);
    else if (p < segStart[k] + segLen[k]) off = segOff[k] + Math.max(0, p - segStart[k]);
    else if (k + 1 < segStart.length) { k += 1; off = segOff[k]; }
    else off = segOff[k] + segLen[k];
    return resolve(nodes[segNode[k]], off);
  }
  function range(s, e) {
    const a = point(s, false), b = point(e, true);
    if (!a || !b || !a[0] || !b[0]) return null;
    const r = document.createRange();
    try { r.setStart(a[0], a[1]); r.setEnd(b[0], b[1]); } catch (err) { return null; }
    return r;
  }
  // The DOM range of a stretch, for what shows one hit over the marks.
  S.rangeOf = range;
  function rectOf(r) {
    const rects = r.getClientRects();
    return rects.length ? rects[0] : r.getBoundingClientRect();
  }

  S.select = function (s, e) {
    const r = range(s, e);
    const sel = getSelection();
    sel.removeAllRanges();
    if (r) sel.addRange(r);
    return S.state();
  };
  S.clearSelection = function () { getSelection().removeAllRanges(); return S.state(); };
  // top: the stretch's first line at the top of the view; otherwise only
  // into view, clear of the bottom part the caller says is covered.
  S.scrollTo = function (s, e, top, coveredBottom) {
    const r = range(s, e);
    if (!r) return S.state();
    let box = rectOf(r);
    if (top) {
      window.scrollBy(0, box.top);
    } else {
      const bottom = window.innerHeight - coveredBottom;
      if (box.top < 0 || box.bottom > bottom) window.scrollBy(0, box.top - Math.max(0, (bottom - box.height) / 3));
    }
    box = rectOf(r);
    if (box.left < 0 || box.right > window.innerWidth) window.scrollBy(box.left - 16, 0);
    return S.state();
  };

  // Puts the text of the marks back into the text node each run of text
  // began with, so that the map to the nodes holds again.
  S.unmark = function () {
    markJob += 1; marking = false; marked = 0;
    const spans = document.getElementsByClassName(MARK);
    if (!spans.length) return 0;
    const parents = new Set();
    for (const span of Array.from(spans)) if (span.parentNode) parents.add(span.parentNode);
    for (const parent of parents) {
      let cur = null, parts = [], extra = [];
      const flush = function () {
        if (cur) { cur.data = parts.join(''); for (const x of extra) parent.removeChild(x); }
        cur = null; parts = []; extra = [];
      };
      for (let c = parent.firstChild; c; c = c.nextSibling) {
        const isMark = c.nodeType === 1 && c.classList.contains(MARK);
        if (c.nodeType !== 3 && !isMark) { flush(); continue; }
        if (!cur) {
          if (isMark) { cur = document.createTextNode(''); parent.insertBefore(cur, c); }
          else { cur = c; parts.push(c.data); continue; }
        }
        parts.push(isMark ? c.textContent : c.data);
        extra.push(c);
      }
      flush();
    }
    return 0;
  };
  // Stretches as [start, end, start, end, ...], sorted and apart; added in
  // batches, so that a page with millions of them stays responsive.
  // Large sets of stretches come in pieces: begin, add..., end.
  let incoming = [];
  S.markBegin = function () { incoming = []; markJob += 1; marking = true; return 0; };
  S.markAdd = function (flat) { incoming.push(flat); return 0; };
  S.markEnd = function () {
    const all = incoming.length === 1 ? incoming[0] : [].concat.apply([], incoming);
    incoming = [];
    return S.mark(all, true);
  };
  S.mark = function (flat, replace) {
    if (replace) S.unmark();
    if (!document.getElementById('__spravka_mark_style')) {
      const style = document.createElement('style');
      style.id = '__spravka_mark_style';
      style.textContent = 'span.' + MARK + '{background-color:#ff0000 !important}';
      (document.head || document.documentElement).appendChild(style);
    }
    const byNode = new Map();
    for (let i = 0; i + 1 < flat.length; i += 2) {
      const s = flat[i], e = flat[i + 1];
      for (let k = Math.max(0, seg(s, false)); k < segStart.length && segStart[k] < e; ++k) {
        const a = Math.max(s, segStart[k]), b = Math.min(e, segStart[k] + segLen[k]);
        if (a >= b) continue;
        const n = segNode[k];
        let list = byNode.get(n);
        if (!list) { list = []; byNode.set(n, list); }
        list.push(segOff[k] + a - segStart[k], segOff[k] + b - segStart[k]);
      }
    }
    const job = markJob; marking = true;
    const work = Array.from(byNode.entries());
    let w = 0, cut = -1, done = 0;
    // Each batch makes the engine lay out again what holds the marks so far:
    // batches grow with the marks already made (up to a limit, so that no
    // batch holds the page long), which keeps that work in proportion.
    const BATCH = 20000, MAX_BATCH = 250000;
    function step() {
      if (job !== markJob) return;
      let budget = Math.min(MAX_BATCH, Math.max(BATCH, 3 * done));
      while (w < work.length && budget > 0) {
        const node = nodes[work[w][0]], list = work[w][1];
        if (cut < 0) cut = list.length;
        const from = Math.max(0, cut - 2 * budget);
        budget -= (cut - from) / 2;
        done += (cut - from) / 2;
        if (node.parentNode) {
          const data = node.data, base = list[from];
          const frag = document.createDocumentFragment();
          for (let i = from; i < cut; i += 2) {
            const span = document.createElement('span');
            span.className = MARK;
            span.textContent = data.substring(list[i], list[i + 1]);
            frag.appendChild(span);
            const gapEnd = i + 2 < cut ? list[i + 2] : data.length;
            if (gapEnd > list[i + 1]) frag.appendChild(document.createTextNode(data.substring(list[i + 1], gapEnd)));
          }
          node.data = data.substring(0, base);
          node.parentNode.insertBefore(frag, node.nextSibling);
        }
        cut = from;
        if (cut === 0) { w += 1; cut = -1; }
      }
      const more = w < work.length;
      if (!more) marking = false;
      const waiting = afterBatch;
      afterBatch = [];
      for (const fn of waiting) fn();
      if (more) later(step);
    }
    step();
    marked = flat.length / 2;
    return S.state();
  };

  S.state = function () {
    const sel = getSelection();
    let selTop = -1;
    if (sel.rangeCount && !sel.isCollapsed) selTop = rectOf(sel.getRangeAt(0)).top;
    const el = document.scrollingElement || document.documentElement;
    let fontPx = 0;
    for (let k = 0; k < segStart.length && k < 50; ++k) {
      const node = nodes[segNode[k]];
      if (node && node.parentElement && node.data.trim().length) { fontPx = parseFloat(getComputedStyle(node.parentElement).fontSize); break; }
    }
    if (!fontPx && document.body) fontPx = parseFloat(getComputedStyle(document.body).fontSize);
    const images = [];
    for (const img of Array.from(document.images).slice(0, 50)) images.push(img.naturalWidth + 'x' + img.naturalHeight);
    return {selTop: selTop, scroll: el ? el.scrollTop : 0,
            scrollMax: el ? Math.max(0, el.scrollHeight - el.clientHeight) : 0,
            fontPx: fontPx, marking: marking, images: images.join(' ')};
  };
})();
