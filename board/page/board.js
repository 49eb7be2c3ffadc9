// The draft board's page: the whole state from the server's stream, then
// each change as it comes.  Every text from the league's files goes into
// the page as text (textContent), never as markup.
'use strict';
(function () {
  const LOST_AFTER_MS = 25000;  // the server sends something every 10 s at the least
  const page = {
    state: null,
    stream: null,
    heard: 0,        // when the stream last said anything (Date.now())
    offset: 0,       // the server's clock minus ours
    view: null,
    position: 'QB',  // the phone's best-available position
    owner: 0,        // the chosen owner
    retry: null,
  };
  const $ = (id) => document.getElementById(id);
  const phone = () => window.matchMedia('(max-width: 700px)').matches;

  function el(tag, cls, text) {
    const e = document.createElement(tag);
    if (cls) e.className = cls;
    if (text !== undefined && text !== null) e.textContent = String(text);
    return e;
  }
  function clear(node) { while (node.firstChild) node.removeChild(node.firstChild); }
  function posClass(position) { return /^[A-Z]{2}$/.test(position) ? 'pos-' + position : ''; }
  function chip(position) { return el('span', 'chip abbr ' + posClass(position), position); }
  function ownerOf(number) {
    return page.state.owners.find((o) => o.owner === number) || { owner: number, team: 'Owner ' + number };
  }
  function storeKey() { return 'grx-board-owner:' + (page.state ? page.state.draft : ''); }

  // ---- the stream -------------------------------------------------------

  function connect() {
    if (page.stream) page.stream.close();
    clearTimeout(page.retry);
    const stream = new EventSource('/events');
    page.stream = stream;
    page.heard = Date.now();
    stream.addEventListener('state', (e) => {
      heard();
      page.state = JSON.parse(e.data);
      page.offset = page.state.now - Date.now();
      online();
      render();
    });
    stream.addEventListener('picks', (e) => {
      heard();
      const change = JSON.parse(e.data);
      if (!page.state || change.version <= page.state.version) return;
      if (change.base !== page.state.version) { connect(); return; }
      applyChange(change);
      render();
    });
    stream.addEventListener('reset', (e) => {
      heard();
      const change = JSON.parse(e.data);
      if (!page.state || change.version > page.state.version) connect();
    });
    stream.addEventListener('beat', heard);
    stream.onerror = () => {
      if (stream !== page.stream) return;
      lost();
      stream.close();
      page.retry = setTimeout(connect, 1000);
    };
  }
  function heard() { page.heard = Date.now(); }
  function applyChange(change) {
    const s = page.state;
    s.picks = s.picks.concat(change.add);
    for (const key of Object.keys(change)) {
      if (key !== 'add' && key !== 'base') s[key] = change[key];
    }
    page.offset = change.now - Date.now();
  }
  function lost() {
    document.body.classList.add('lost');
    $('link').textContent = 'Reconnecting…';
  }
  function online() {
    document.body.classList.remove('lost', 'connecting');
    $('link').textContent = '';
  }
  setInterval(() => {
    if (page.stream && Date.now() - page.heard > LOST_AFTER_MS) { lost(); connect(); }
    tick();
  }, 250);
  window.addEventListener('offline', () => { lost(); });
  window.addEventListener('online', () => { connect(); });

  // ---- drawing ------------------------------------------------------------

  function render() {
    const s = page.state;
    if (!s) return;
    chooseOwner();
    const drafting = s.status === 'drafting' || s.status === 'complete';
    document.body.dataset.status = s.status;
    $('progress').textContent = drafting ? s.progress : (s.status === 'refused' ? 'This draft cannot be shown' : 'Draft ' + s.draft);
    drawLast();
    drawTurn();
    if (!drafting) {
      $('message').textContent = s.message;
      show('message');
    } else {
      if (!page.view || page.view === 'message') page.view = phone() ? 'round' : 'board';
      show(page.view);
      // Only the view on the screen is drawn; another is drawn when chosen.
      const draw = { board: drawBoard, round: drawRound, teams: drawTeams, team: drawTeam, available: drawAvailable };
      draw[page.view]();
    }
    drawLegend();
    tick();
  }

  function show(view) {
    for (const section of document.querySelectorAll('.view')) section.classList.toggle('on', section.id === view);
    for (const b of document.querySelectorAll('#tabs button')) b.classList.toggle('on', b.dataset.view === view);
  }

  function drawLast() {
    const last = $('last');
    clear(last);
    const picks = page.state.picks;
    if (!picks.length) return;
    const p = picks[picks.length - 1];
    last.append('Last pick: ', el('b', null, p.name), ' ', chip(p.position), ' ' + p.team + ' to ' + ownerOf(p.owner).team);
  }

  function drawTurn() {
    const turn = $('turn');
    clear(turn);
    const s = page.state;
    if (!s.onClock) return;
    const who = s.onClock.owner ? ownerOf(s.onClock.owner).team : 'the owner named at the pick';
    turn.append(el('span', 'who', 'On the clock: ' + who));
    if (s.clock) turn.append(' ', el('span', null, ''), timer());
    const until = page.owner ? s.untilTurn[page.owner - 1] : -1;
    if (page.owner && until > 0) turn.append(el('span', 'until', ' · ' + ownerOf(page.owner).team + ' picks in ' + until + (until === 1 ? ' pick' : ' picks')));
    if (page.owner && until === 0) turn.append(el('span', 'until', ' · your turn'));
  }
  function timer() {
    const t = el('span', 'timer');
    t.id = 'timer';
    return t;
  }
  function secondsLeft() {
    const c = page.state && page.state.clock;
    if (!c) return null;
    const now = Date.now() + page.offset;
    return Math.ceil(c.seconds - (now - c.since) / 1000);
  }
  function tick() {
    const left = secondsLeft();
    const late = left !== null && left <= 0;
    const text = left === null ? '' : (late ? '0:00' : Math.floor(left / 60) + ':' + String(left % 60).padStart(2, '0'));
    for (const t of document.querySelectorAll('.timer')) {
      t.textContent = text;
      t.classList.toggle('late', late);
    }
    for (const c of document.querySelectorAll('.cell.clock')) c.classList.toggle('late', late);
  }

  function pickAt(round, owner) {
    return page.state.picks.filter((p) => p.round === round && p.owner === owner);
  }

  function drawBoard() {
    const s = page.state;
    const board = $('board');
    clear(board);
    const owners = s.owners;
    board.style.setProperty('--owners', owners.length);
    board.style.setProperty('--rounds', s.rounds);
    // Sized while empty: the grid's size does not follow its cells, and a
    // measure taken after them would lay the whole grid out twice.
    fitBoard();
    board.append(el('div', 'round-head', 'Rd'));
    for (const o of owners) {
      const head = el('div', 'team-head', o.team);
      head.title = o.team;
      if (s.onClock && s.onClock.owner === o.owner) head.classList.add('clock');
      board.append(head);
    }
    for (let r = 1; r <= s.rounds; r++) {
      const head = el('div', 'round-head', r);
      if (s.order !== 'D') head.append(el('span', 'dir', s.order === 'S' && r % 2 === 0 ? '←' : '→'));
      board.append(head);
      for (const o of owners) board.append(boardCell(r, o.owner));
    }
  }
  function boardCell(round, owner) {
    const cell = boardCellOf(round, owner);
    cell.dataset.round = round;
    cell.dataset.owner = owner;
    return cell;
  }
  function boardCellOf(round, owner) {
    const s = page.state;
    const picks = pickAt(round, owner);
    if (picks.length) {
      const p = picks[picks.length - 1];
      const cell = el('div', 'cell ' + posClass(p.position));
      cell.title = picks.map((q) => q.name + ' ' + q.position + ' ' + q.team).join('\n');
      cell.append(el('div', 'name', picks.map((q) => q.name).join(' / ')));
      const meta = el('div', 'meta');
      meta.append(el('span', 'abbr', p.position + ' ' + p.team), el('span', 'no', round + '.' + String(p.slot).padStart(2, '0')));
      cell.append(meta);
      // A planned draft's kept players and picks traded to the owner.
      const marks = [];
      if (picks.some((q) => q.kept)) marks.push('kept');
      for (const q of picks) if (q.from) marks.push('from Owner ' + q.from);
      if (marks.length) cell.append(el('div', 'mark', marks.join(', ')));
      return cell;
    }
    if (s.onClock && s.onClock.round === round && s.onClock.owner === owner) {
      const cell = el('div', 'cell clock');
      cell.append(el('div', null, 'On the clock'));
      if (s.clock) cell.append(timer());
      return cell;
    }
    return el('div', 'cell empty');
  }
  // The grid fills the screen: the type follows the cells' size.
  function fitBoard() {
    const board = $('board');
    if (!board.classList.contains('on')) return;
    const s = page.state;
    const height = board.clientHeight / (s.rounds + 0.9);
    const width = (board.clientWidth - 40) / Math.max(1, s.owners.length);
    const size = Math.max(8, Math.min(height * 0.28, width * 0.11, 30));
    board.style.setProperty('--cell-font', size.toFixed(1) + 'px');
  }
  window.addEventListener('resize', () => { if (page.state) fitBoard(); });

  function drawRound() {
    const s = page.state;
    const round = $('round');
    clear(round);
    const r = s.onClock ? s.onClock.round : s.rounds;
    round.append(el('h2', 'title', 'Round ' + r));
    const list = el('ol', 'list');
    const n = s.owners.length;
    for (let slot = 1; slot <= n; slot++) {
      const made = s.picks.find((p) => p.round === r && p.slot === slot);
      const owner = made ? made.owner : ownerInSlot(r, slot);
      const item = el('li');
      item.append(el('span', 'slot', r + '.' + String(slot).padStart(2, '0')));
      const who = el('div', 'who');
      who.append(el('div', 'team', owner ? ownerOf(owner).team : '—'));
      item.append(who);
      if (made) {
        who.append(el('div', 'player', made.name));
        const tail = el('span', 'tail');
        tail.append(chip(made.position), ' ' + made.team);
        item.append(tail);
      } else if (s.onClock && s.onClock.round === r && s.onClock.slot === slot) {
        item.classList.add('clock');
        who.append(el('div', 'player', 'On the clock'));
        if (s.clock) item.append(timer());
      }
      if (owner && owner === page.owner) item.classList.add('mine');
      list.append(item);
    }
    round.append(list);
  }
  function ownerInSlot(round, slot) {
    const s = page.state;
    const n = s.owners.length;
    if (s.order === 'F') return slot;
    if (s.order === 'S') return round % 2 === 1 ? slot : n + 1 - slot;
    return 0;
  }

  // An owner's roster against the league's requirements.
  function roster(owner) {
    const node = el('div', 'need');
    const mine = page.state.picks.filter((p) => p.owner === owner);
    for (const req of page.state.requirements) {
      if (req.count === 0 && !mine.some((p) => p.position === req.position)) continue;
      const held = mine.filter((p) => p.position === req.position);
      node.append(chip(req.position));
      const open = req.count - held.length;
      node.append(el('span', open > 0 ? 'open' : 'full', held.length + '/' + req.count));
      node.append(el('span', 'names', held.length ? held.map((p) => p.name).join(', ') : (open > 0 ? open + ' open' : '')));
    }
    return node;
  }
  function drawTeams() {
    const teams = $('teams');
    clear(teams);
    for (const o of page.state.owners) {
      const card = el('div', 'card');
      if (o.owner === page.owner) card.classList.add('mine');
      card.append(el('h2', null, o.team), roster(o.owner));
      teams.append(card);
    }
  }
  function drawTeam() {
    const team = $('team');
    clear(team);
    const owner = page.owner || 1;
    team.append(el('h2', null, ownerOf(owner).team), roster(owner));
  }

  // The state's players come as columns: entry i of each is one player.
  function playersByNumber(columns) {
    const byNumber = new Map();
    columns.player.forEach((number, i) => {
      const p = {};
      for (const field of Object.keys(columns)) p[field] = columns[field][i];
      byNumber.set(number, p);
    });
    return byNumber;
  }

  function drawAvailable() {
    const s = page.state;
    const node = $('available');
    clear(node);
    const drafted = new Set(s.picks.map((p) => p.player));
    const players = playersByNumber(s.players);
    const filters = el('div', 'filters');
    for (const group of s.available) {
      const b = el('button', 'chip ' + posClass(group.position), group.position);
      b.type = 'button';
      b.classList.toggle('on', group.position === page.position);
      b.addEventListener('click', () => { page.position = group.position; drawAvailable(); });
      filters.append(b);
    }
    node.append(filters);
    for (const group of s.available) {
      const column = el('div', 'column');
      column.classList.toggle('on', group.position === page.position);
      column.append(el('h2', posClass(group.position), group.position));
      const list = el('ol');
      for (const number of group.players) {
        if (drafted.has(number)) continue;
        const p = players.get(number);
        if (!p) continue;
        const item = el('li');
        item.append(el('span', 'who', p.name), el('span', null, p.team), el('span', 'tier', 'T' + p.tier), el('span', 'total', p.total));
        list.append(item);
      }
      column.append(list);
      node.append(column);
    }
  }

  function drawLegend() {
    const legend = $('legend');
    clear(legend);
    for (const req of page.state.requirements) legend.append(el('span', posClass(req.position), req.position + ' ' + req.name));
  }

  function chooseOwner() {
    const s = page.state;
    const select = $('owner');
    const stored = Number(localStorage.getItem(storeKey()) || 0);
    page.owner = s.owners.some((o) => o.owner === stored) ? stored : 0;
    clear(select);
    select.append(new Option('—', '0'));
    for (const o of s.owners) select.append(new Option(o.team, String(o.owner)));
    select.value = String(page.owner);
  }
  $('owner').addEventListener('change', (e) => {
    localStorage.setItem(storeKey(), e.target.value);
    render();
  });
  for (const b of document.querySelectorAll('#tabs button')) {
    b.addEventListener('click', () => { page.view = b.dataset.view; render(); });
  }

  connect();
})();
