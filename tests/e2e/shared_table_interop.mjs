// Two people at one table, each on the official socket.io-client against a real tarvolo-server on loopback:
// table chat reaches both, a side show shows its cards only to its own two players, and nobody sees anyone
// else's cards before the round end.
// Usage: node shared_table_interop.mjs <tarvolo-server> <server-config.json>
// Exit 0 when every check passes, 1 on a failure, 77 when the npm packages are not installed.

import { Player, requireInterop, runChecks } from './harness.mjs';

const { io } = requireInterop('socket.io-client');

const Status = { roundstart: 3, roundend: 4 };
const Action = { chaal: 0, sideshowrequest: 4, sideshowresponse: 5, show: 6, pack: 7 };

async function signedIn(server, track, name, deviceId) {
  const user = await server.signInGuest(name, deviceId);
  const player = track(new Player(io, server, user, deviceId));
  if ((await player.connected()) !== 'connect') throw new Error(`${name} could not connect`);
  await player.request('LOGIN', { NotificationId: '_NotificationID_', AppVersion: '0.1.0' });
  return player;
}

const isReveal = (push) => push.name === 'ON_SIDE_SHOW_REQUEST_ACCEPTED';
// A side show's reveal is for its own two players only.
const revealIsFor = (push, userId) => push.payload.Players?.length === 2 &&
                                     push.payload.Players.some((p) => p.UserId === userId);

// Pushes of this player, up to the round end at `endIndex`, that show cards of anyone but the player, apart from
// the reveals of side shows the player took part in.
function foreignCards(player, endIndex) {
  return player.pushes.slice(0, endIndex).filter((push) => {
    if (push.name === 'ON_GAME_STATUS_CHANGE' && push.payload.Status === Status.roundend) return false;
    if (isReveal(push) && revealIsFor(push, player.user.UserId)) return false;
    return (push.payload?.Players ?? []).some((seat) => seat.UserId !== player.user.UserId &&
                                                        Array.isArray(seat.Cards) && seat.Cards.length > 0);
  });
}

await runChecks({ limitMs: 100000, overrides: { Tables: { WaitingForOpponentsSeconds: 2 } } },
                async ({ server, report, track }) => {
  const asker = await signedIn(server, track, 'Asking Guest', 'e2e-asker');
  const other = await signedIn(server, track, 'Other Guest', 'e2e-other');
  // The other person sits down first, so that the seat before the asker's is theirs and the asker's side show
  // is put to them while they are still in.
  const roomId = (await other.request('FREEMIUM_REQUEST_ROOM', { GameMode: 0 })).Content?.RoomId;
  const otherJoin = await other.request('JOIN_ROOM', { RoomId: roomId });
  const askerRoom = (await asker.request('FREEMIUM_REQUEST_ROOM', { GameMode: 0 })).Content?.RoomId;
  const askerJoin = await asker.request('JOIN_ROOM', { RoomId: askerRoom });
  report.check('the second person is seated at the table still waiting',
               askerJoin.StatusCode === 200 && otherJoin.StatusCode === 200 && askerRoom === roomId,
               `${roomId} ${askerRoom}`);
  const seatOf = (join, player) => join.Content.Players.find((p) => p.UserId === player.user.UserId).SitIndex;
  asker.seat = seatOf(askerJoin, asker);
  other.seat = seatOf(otherJoin, other);
  const joinedPush = await other.next((p) => p.name === 'ON_JOIN_ROOM' && p.payload.UserId === asker.user.UserId);
  report.check('the first person is told of the second joining, at a seat of their own',
               joinedPush !== null && joinedPush.payload.SitIndex === asker.seat && other.seat !== asker.seat,
               JSON.stringify(joinedPush?.payload));

  const chat = await asker.request('SEND_MESSAGE', { RoomId: roomId, MessagePayload: { Text: 'Good luck, all' } });
  const heard = await Promise.all([asker, other].map((p) => p.next((push) => push.name === 'ON_RECEIVE_MESSAGE')));
  report.check('a chat message is echoed to everyone seated, the sender included',
               chat.StatusCode === 200 && heard.every((h) => Number(h?.payload.SenderUserId) === asker.user.UserId &&
                                                              h.payload.MessagePayload?.Text === 'Good luck, all'),
               JSON.stringify(heard.map((h) => h?.payload)));

  // The other person keeps playing chaal and accepts any side show put to them; the asker asks for one at
  // the first turn with three or more players in (with two, shows and tries again next round), then packs.
  let answered = null;
  other.socket.on('ON_PLAYER_ACTION', (argument) => {
    const action = server.envelope.unwrap(argument?.Data ?? argument).PlayerAction;
    if (action?.Action === Action.sideshowrequest && action.ActionPayload?.ResponderUserId === other.user.UserId) {
      other.request('PLAYER_ACTION', { RoomId: roomId, Action: Action.sideshowresponse,
                                       ActionPayload: { IsAccepted: true } })
        .then((reply) => { answered = reply; }, () => {});
    }
  });
  other.socket.on('ON_PLAYER_TURN_CHANGE', (argument) => {
    const turn = server.envelope.unwrap(argument?.Data ?? argument);
    if (turn.TurnSitIndex !== other.seat) return;
    other.request('PLAYER_ACTION', { RoomId: roomId, Action: Action.chaal,
                                     ActionPayload: { BetAmount: turn.ChaalAmount } }).catch(() => {});
  });

  const playing = new Map();
  let sideShow = null;
  let roundEnd = null;
  let cursor = 0;
  for (let rounds = 0; roundEnd === null && rounds < 3;) {
    const push = await asker.next((p) => ['ON_GAME_STATUS_CHANGE', 'ON_PLAYER_TURN_CHANGE', 'ON_PLAYER_ACTION']
      .includes(p.name), { from: cursor, limitMs: 40000 });
    if (push === null) break;
    cursor = push.index + 1;
    const { payload } = push;
    if (push.name === 'ON_GAME_STATUS_CHANGE') {
      if (payload.Status === Status.roundstart) {
        for (const seat of payload.Players ?? []) playing.set(seat.SitIndex, seat.Status === 1);
      } else if (payload.Status === Status.roundend) {
        rounds += 1;
        if (sideShow) roundEnd = { payload, index: push.index };
      }
    } else if (push.name === 'ON_PLAYER_ACTION') {
      const action = payload.PlayerAction;
      if (action?.Action === Action.pack) playing.set(action.SitIndex, false);
      if (action?.Action === Action.sideshowrequest && action.UserId === asker.user.UserId) {
        sideShow.responder = action.ActionPayload?.ResponderUserId;
      }
      if (action?.Action === Action.sideshowresponse && sideShow) sideShow.accepted = action.ActionPayload?.IsAccepted;
    } else if (payload.TurnSitIndex === asker.seat) {
      const inRound = [...playing.values()].filter(Boolean).length;
      const bet = { BetAmount: payload.ChaalAmount };
      let move = { Action: Action.pack, ActionPayload: {} };
      if (!sideShow) move = { Action: inRound >= 3 ? Action.sideshowrequest : Action.show, ActionPayload: bet };
      const reply = await asker.request('PLAYER_ACTION', { RoomId: roomId, ...move });
      if (move.Action === Action.sideshowrequest) sideShow = { reply, responder: null, accepted: null };
    }
  }
  if (roundEnd === null) {
    report.check('the asker gets a turn with three players in for a side show within three rounds', false);
    return;
  }
  const responderKind = sideShow.responder === other.user.UserId ? 'the other person' : 'a bot';
  console.log(`# the side show went to ${responderKind}, who ${sideShow.accepted ? 'accepted' : 'rejected'} it`);
  report.check('the side-show request is accepted and names its responder',
               sideShow.reply.StatusCode === 200 && Number.isInteger(sideShow.responder), JSON.stringify(sideShow));
  if (sideShow.responder === other.user.UserId) {
    report.check('the other person, asked, answered the side show', answered?.StatusCode === 200,
                 JSON.stringify(answered));
  }

  const parties = JSON.stringify([asker.user.UserId, sideShow.responder].sort());
  const askerReveal = asker.pushes.slice(0, roundEnd.index).filter(
    (p) => isReveal(p) && JSON.stringify(p.payload.Players.map((seat) => seat.UserId).sort()) === parties);
  report.check('an accepted side show shows the asker the three cards of each of its two players',
               !sideShow.accepted || (askerReveal.length >= 1 &&
                 askerReveal.at(-1).payload.Players.every((seat) => seat.Cards.length === 3)),
               JSON.stringify({ sideShow, askerReveal }));
  for (const [who, player] of [['the asker', asker], ['the other person', other]]) {
    const strays = player.pushes.filter((p) => isReveal(p) && !revealIsFor(p, player.user.UserId));
    report.check(`${who} gets side-show reveals only of side shows they took part in`, strays.length === 0,
                 JSON.stringify(strays[0]));
  }

  const otherEnd = other.pushes.findIndex((p) => p.name === 'ON_GAME_STATUS_CHANGE' &&
                                                 p.payload.RoundId === roundEnd.payload.RoundId &&
                                                 p.payload.Status === Status.roundend);
  for (const [who, player, end] of [['the asker', asker, roundEnd.index], ['the other person', other, otherEnd]]) {
    const leaks = foreignCards(player, end < 0 ? player.pushes.length : end);
    report.check(`${who} sees no one else's cards before the round end`, leaks.length === 0, JSON.stringify(leaks[0]));
  }
});
