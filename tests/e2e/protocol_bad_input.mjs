// Bad input against a real tarvolo-server on loopback: malformed frames, unknown events, requests that do not
// decrypt, a "UserId" that is not the link's account, a token that is not valid, oversized bodies, moves out of
// turn and amounts the rules do not allow. Each gets a clear status and "Message" (or, for a broken frame, the
// link is closed), the server keeps running, and a player at another table goes on being served.
// Usage: node protocol_bad_input.mjs <tarvolo-server> <server-config.json>
// Exit 0 when every check passes, 1 on a failure, 77 when the npm packages are not installed.

import { Player, requireInterop, runChecks } from './harness.mjs';

const { io } = requireInterop('socket.io-client');
const WebSocket = requireInterop('ws');

const Status = { roundstart: 3 };
const Action = { chaal: 0, chaal2x: 1, exchangecardwithopencard: 2, sideshowrequest: 4, sideshowresponse: 5, show: 6,
                 pack: 7 };

// A raw WebSocket link that has opened its Engine.IO session and sent CONNECT; sends one frame and reports
// how the server closed the link (or that it did not within the limit).
async function closeCodeAfter(server, token, frame, limitMs = 3000) {
  const ws = new WebSocket(`ws://127.0.0.1:${server.port}/socket.io/?EIO=4&transport=websocket`);
  try {
    return await new Promise((resolve) => {
      const timer = setTimeout(() => resolve('still open'), limitMs);
      ws.on('error', () => {});
      ws.on('close', (code) => { clearTimeout(timer); resolve(code); });
      ws.on('message', (data, isBinary) => {
        const text = isBinary ? '' : data.toString();
        if (text.startsWith('0{')) ws.send(`40${JSON.stringify({ token })}`);
        else if (text.startsWith('40{')) ws.send(frame, { binary: typeof frame !== 'string' });
      });
    });
  } finally {
    ws.terminate();
  }
}

// A player seated at a free-chip table of the variant, who packs on every turn the table gives it.
async function seatedPlayer(server, track, name, deviceId, gameMode, { autoPack = true } = {}) {
  const user = await server.signInGuest(name, deviceId);
  const player = track(new Player(io, server, user, deviceId));
  if ((await player.connected()) !== 'connect') throw new Error(`${name} could not connect`);
  await player.request('LOGIN', { NotificationId: '_NotificationID_', AppVersion: '0.1.0' });
  const room = await player.request('FREEMIUM_REQUEST_ROOM', { GameMode: gameMode });
  const joined = await player.request('JOIN_ROOM', { RoomId: room.Content?.RoomId });
  if (joined.StatusCode !== 200) throw new Error(`${name} could not join: ${JSON.stringify(joined)}`);
  player.roomId = joined.Content.RoomId;
  player.seat = joined.Content.Players.find((seat) => seat.UserId === user.UserId).SitIndex;
  if (autoPack) {
    player.socket.on('ON_PLAYER_TURN_CHANGE', (argument) => {
      const turn = server.envelope.unwrap(argument?.Data ?? argument);
      if (turn.TurnSitIndex === player.seat) {
        player.request('PLAYER_ACTION', { RoomId: player.roomId, Action: Action.pack, ActionPayload: {} }).catch(() => {});
      }
    });
  }
  return player;
}

await runChecks({ limitMs: 100000, overrides: { Tables: { WaitingForOpponentsSeconds: 1 } } },
                async ({ server, report, track }) => {
  const mover = await seatedPlayer(server, track, 'Mover Guest', 'e2e-mover', 0, { autoPack: false });
  const bystander = await seatedPlayer(server, track, 'Other Guest', 'e2e-other', 1);
  report.check('the two players sit at different tables', mover.roomId !== bystander.roomId,
               `${mover.roomId} ${bystander.roomId}`);
  const early = await mover.request('PLAYER_ACTION', { RoomId: mover.roomId, Action: Action.show,
                                                       ActionPayload: { BetAmount: 10 } });
  const started = mover.pushes.some((p) => p.name === 'ON_GAME_STATUS_CHANGE' && p.payload.Status === Status.roundstart);
  report.check('a move before the round is refused with a message',
               early.StatusCode === 422 && (started || early.Message === 'No round is being played'),
               JSON.stringify(early));
  const loner = await server.signInGuest('Raw Guest', 'e2e-raw');

  // Frames that are no valid packet close only their own link.
  const frames = [
    ['a message packet that is no Socket.IO packet', '4abc', 1002],
    ['an EVENT whose payload is not an array', '42{}', 1002],
    ['an EVENT with a broken ack id', '42abc["GET_PROFILE"]', 1002],
    ['an EVENT with an empty array', '42[]', 1002],
    ['text that is no Engine.IO packet', 'abc', 1002],
    ['a ping sent by the client', '2', 1002],
    ['a binary frame', Buffer.from([1, 2, 3]), 1003],
    // The server stops reading at once; the client, still writing, may see the connection drop (1006).
    ['a frame over 1 MB', `42["GET_PROFILE","${'x'.repeat(1100000)}"]`, 1009, 1006],
  ];
  for (const [what, frame, ...codes] of frames) {
    const closed = await closeCodeAfter(server, loner.AccessToken, frame);
    report.check(`${what} closes its link (${codes.join(' or ')})`, codes.includes(closed), `closed with ${closed}`);
  }

  // A flood over the per-link rate limit: every request is still answered, the ones over it with 429.
  const flooder = track(new Player(io, server, loner, 'e2e-raw'));
  await flooder.connected();
  const flood = await Promise.allSettled(Array.from({ length: 400 }, () => flooder.request('GET_PROFILE')));
  const outcomes = {};
  for (const result of flood) {
    const key = result.status === 'fulfilled' ? `${result.value.StatusCode} ${result.value.Message}` : 'no answer';
    outcomes[key] = (outcomes[key] ?? 0) + 1;
  }
  report.check('a flood of requests is answered in full, those over the rate limit with 429 and a message',
               outcomes['200 Success'] > 0 && outcomes['429 Too many requests. Please slow down.'] > 0 &&
               Object.keys(outcomes).length === 2, JSON.stringify(outcomes));
  flooder.close();

  // Requests that reach the router but cannot be served.
  const unknown = await mover.request('NO_SUCH_EVENT', { RoomId: mover.roomId });
  report.check('an unknown event is answered 404 "Unknown event"',
               unknown.StatusCode === 404 && unknown.Message === 'Unknown event', JSON.stringify(unknown));
  for (const [what, argument] of [['a "Data" that does not decrypt', { Data: 'not cipher text' }],
                                  ['no argument at all', undefined],
                                  ['an argument without "Data"', { Other: 'x' }]]) {
    const answer = await mover.socket.timeout(5000).emitWithAck('GET_PROFILE', argument);
    const reply = server.envelope.unwrap(answer?.Data);
    report.check(`${what} is answered 400 with a message`,
                 reply.StatusCode === 400 && /^Malformed request/.test(reply.Message), JSON.stringify(reply));
  }

  // A request must come from the link's own account.
  const otherUserId = bystander.user.UserId;
  for (const [what, event, fields, userId] of [
    ["GET_PROFILE with another player's UserId", 'GET_PROFILE', {}, otherUserId],
    ["a move at the other player's table with their UserId", 'PLAYER_ACTION',
     { RoomId: bystander.roomId, Action: Action.pack, ActionPayload: {} }, otherUserId],
    ['LOGIN with the UserId as text', 'LOGIN', {}, String(mover.user.UserId)],
    ['LOGIN without a UserId', 'LOGIN', {}, null],
  ]) {
    const reply = await mover.request(event, fields, { userId });
    report.check(`${what} is answered 401`,
                 reply.StatusCode === 401 && reply.Message === 'Unauthenticated request', JSON.stringify(reply));
  }

  for (const [what, token] of [['a token that is not valid', 'not-a-live-token'], ['no token', undefined]]) {
    const stranger = track(new Player(io, server, mover.user, 'e2e-stranger', { token }));
    await stranger.connected();
    const reply = await stranger.request('LOGIN', { NotificationId: '_NotificationID_', AppVersion: '0.1.0' });
    report.check(`LOGIN on a link with ${what} is answered 401`,
                 reply.StatusCode === 401 && reply.Message === 'Unauthenticated request', JSON.stringify(reply));
    stranger.close();
  }
  report.check('a refused link did not sign the account out elsewhere',
               !mover.pushes.some((p) => p.name === 'ON_UNAUTHORISED_LOGIN'));

  const profile = { AccessToken: loner.AccessToken, DeviceId: 'e2e-raw' };
  const oversized = await server.rest('users/profile', null,
                                      { body: `Data=${'A'.repeat(server.config.MaxRequestBytes + 1)}` });
  report.check('an oversized REST body is answered 413 "Request too large"',
               oversized.httpStatus === 413 && oversized.reply?.StatusCode === 413 &&
               oversized.reply.Message === 'Request too large', oversized.text);
  const wrongKey = await server.rest('users/profile', profile, { apiKey: '0000000000' });
  report.check('a REST call with a wrong API key is answered 403',
               wrongKey.httpStatus === 403 && wrongKey.reply?.StatusCode === 403, wrongKey.text);
  const garbled = await server.rest('users/profile', null, { body: 'Data=not%20cipher%20text' });
  report.check('a REST "Data" that does not decrypt is answered 400 with a message',
               garbled.reply?.StatusCode === 400 && /^Malformed request/.test(garbled.reply.Message), garbled.text);
  const badToken = await server.rest('users/profile', { ...profile, AccessToken: 'not-a-live-token' });
  report.check('a REST call with a token that is not valid is answered 401',
               badToken.reply?.StatusCode === 401, badToken.text);

  // Moves the table refuses, each answered with a status and a message and without effect on the round.
  let outOfTurnTested = false;
  let amountsTested = false;
  let cursor = 0;
  let cards = [];
  let openCard = '';
  const playing = new Map();
  while (!(outOfTurnTested && amountsTested)) {
    const push = await mover.next((p) => ['ON_PLAYER_TURN_CHANGE', 'ON_UPDATE_PLAYER_CARDS', 'ON_GAME_STATUS_CHANGE',
                                          'ON_PLAYER_ACTION'].includes(p.name), { from: cursor, limitMs: 40000 });
    if (push === null) {
      report.check('the table gives turns to test the moves with', false);
      break;
    }
    cursor = push.index + 1;
    if (push.name === 'ON_UPDATE_PLAYER_CARDS') cards = push.payload.Cards;
    if (push.name === 'ON_GAME_STATUS_CHANGE' && push.payload.Status === Status.roundstart) {
      openCard = push.payload.OpenCard;
      for (const seat of push.payload.Players ?? []) playing.set(seat.SitIndex, seat.Status === 1);
    }
    if (push.name === 'ON_PLAYER_ACTION' && push.payload.PlayerAction?.Action === Action.pack) {
      playing.set(push.payload.PlayerAction.SitIndex, false);
    }
    if (push.name !== 'ON_PLAYER_TURN_CHANGE') continue;
    const turn = push.payload;
    const move = (action, actionPayload, edit) => mover.request('PLAYER_ACTION',
      { RoomId: mover.roomId, Action: action, ActionPayload: actionPayload }, { edit });
    if (turn.TurnSitIndex !== mover.seat) {
      if (outOfTurnTested) continue;
      const reply = await move(Action.chaal, { BetAmount: turn.ChaalAmount });
      report.check('a move out of turn is answered 422 "It is not your turn"',
                   reply.StatusCode === 422 && reply.Message === 'It is not your turn', JSON.stringify(reply));
      outOfTurnTested = true;
      continue;
    }
    if (amountsTested) {
      await move(Action.pack, {});
      continue;
    }
    const chaal = turn.ChaalAmount;
    const opponents = [...playing].filter(([seat, inRound]) => seat !== mover.seat && inRound).length;
    const notHeld = ['As', 'Kh', 'Qd', 'Jc', '2s', '3h'].find((card) => !cards.includes(card) && card !== openCard);
    const refusals = [
      ['a chaal of 0', Action.chaal, { BetAmount: 0 }],
      ['a chaal below the chaal amount', Action.chaal, { BetAmount: chaal - 1 }],
      ['a chaal above the chaal amount', Action.chaal, { BetAmount: chaal + 1 }],
      ['a negative chaal', Action.chaal, { BetAmount: -chaal }],
      ['a chaal amount as text', Action.chaal, { BetAmount: String(chaal) }],
      ['a chaal without an amount', Action.chaal, {}],
      ['a chaal past the 64-bit range', Action.chaal, { BetAmount: 'HUGE' },
       (text) => text.replace('"HUGE"', '18446744073709551615')],
      ['a chaal 2x that does not double', Action.chaal2x, { BetAmount: chaal }],
      opponents > 1 ? ['a show with more than two players in', Action.show, { BetAmount: chaal }]
                    : ['a side show with only two players in', Action.sideshowrequest, { BetAmount: chaal }],
      ['a side-show answer nobody asked for', Action.sideshowresponse, { IsAccepted: true }],
      ['an exchange of a card the player does not hold', Action.exchangecardwithopencard,
       { BetAmount: chaal, Card: notHeld }],
      ['an action number that does not exist', 9, {}],
      ['an action number past 32 bits', 4294967296, { BetAmount: chaal }],
    ];
    const accepted = [];
    for (const [what, action, actionPayload, edit] of refusals) {
      const reply = await move(action, actionPayload, edit);
      if (reply.StatusCode === 200) accepted.push(what);
      report.check(`${what} is refused with a message`,
                   reply.StatusCode === 422 && typeof reply.Message === 'string' && reply.Message.length > 0,
                   JSON.stringify(reply));
    }
    const mine = mover.pushes.slice(cursor).filter((p) => p.name === 'ON_PLAYER_ACTION' &&
                                                          p.payload.PlayerAction?.SitIndex === mover.seat);
    report.check('no refused move reached the table', accepted.length === 0 && mine.length === 0,
                 JSON.stringify({ accepted, mine }));
    const good = await move(Action.chaal, { BetAmount: chaal });
    report.check('the turn is still the player\'s: the right chaal is then accepted', good.StatusCode === 200,
                 JSON.stringify(good));
    amountsTested = true;
  }

  // The server logged the refusals, and the other table and the mover's own link are served as before.
  report.check('the server logged the refused requests and the closed links',
               server.lines.some((l) => /NO_SUCH_EVENT refused: 404/.test(l)) &&
               server.lines.some((l) => /protocol error/.test(l)), '');
  const mark = bystander.pushes.length;
  const stillServed = await bystander.request('GET_PROFILE');
  report.check('the player at the other table is still served', stillServed.StatusCode === 200,
               JSON.stringify(stillServed));
  const later = await bystander.next(() => true, { from: mark, limitMs: 20000 });
  report.check('the other table goes on pushing its game', later !== null, `${bystander.pushes.length} pushes`);
  const moverProfile = await mover.request('GET_PROFILE');
  report.check("the mover's link survived every refused request", moverProfile.StatusCode === 200,
               JSON.stringify(moverProfile));

  // A link whose account signed in elsewhere, or signed out, is no longer served.
  const first = track(new Player(io, server, loner, 'e2e-raw'));
  await first.connected();
  await first.request('LOGIN', { NotificationId: '_NotificationID_', AppVersion: '0.1.0' });
  const second = track(new Player(io, server, loner, 'e2e-raw'));
  await second.connected();
  await second.request('LOGIN', { NotificationId: '_NotificationID_', AppVersion: '0.1.0' });
  const told = await first.next((p) => p.name === 'ON_UNAUTHORISED_LOGIN');
  const firstAfter = await first.request('GET_PROFILE');
  report.check('a sign-in elsewhere sends "ON_UNAUTHORISED_LOGIN" with a message to the old link, then 401s it',
               typeof told?.payload.Message === 'string' && told.payload.Message.length > 0 &&
               firstAfter.StatusCode === 401, JSON.stringify({ told: told?.payload, firstAfter }));
  const loggedOut = await server.rest('auth/logout', profile);
  const secondAfter = await second.request('GET_PROFILE');
  report.check('after a REST sign-out the link of that session is answered 401',
               loggedOut.reply?.StatusCode === 200 && secondAfter.StatusCode === 401,
               JSON.stringify({ loggedOut: loggedOut.reply, secondAfter }));
});
