// The official socket.io-client plays a whole free-chip round against a real tarvolo-server on loopback: guest
// sign-in over REST, LOGIN, a room, bots, a chaal and then a show or a pack, the round's pushes, LEAVE_ROOM and
// the balance afterwards.
// Usage: node round_interop.mjs <tarvolo-server> <server-config.json>
// Exit 0 when every check passes, 1 on a failure, 77 when the npm packages are not installed.

import { Player, requireInterop, runChecks } from './harness.mjs';

const { io } = requireInterop('socket.io-client');

const Status = { roundsetup: 2, roundstart: 3, roundend: 4 };
const Action = { chaal: 0, show: 6, pack: 7 };
const CARD = /^[AKQJT2-9][schd]$/;

await runChecks({ limitMs: 90000, overrides: { Tables: { WaitingForOpponentsSeconds: 1 } } },
                async ({ server, report, track }) => {
  const user = await server.signInGuest('Round Guest', 'e2e-round-device');
  report.check('a guest signs in over REST with an access token',
               Number.isInteger(user.UserId) && typeof user.AccessToken === 'string' && user.AccessToken.length > 0,
               JSON.stringify(user));

  const player = track(new Player(io, server, user, 'e2e-round-device'));
  report.check('the official client connects with the token', (await player.connected()) === 'connect');

  const login = await player.request('LOGIN', { NotificationId: '_NotificationID_', AppVersion: '0.1.0' });
  report.check('LOGIN answers 200 with the user record',
               login.StatusCode === 200 && login.Content?.UserId === user.UserId, JSON.stringify(login));
  const before = await player.request('GET_PROFILE');
  const startChips = before.Content?.VCoins;
  report.check('GET_PROFILE reports the free chips', Number.isInteger(startChips) && startChips > 0,
               JSON.stringify(before));

  const room = await player.request('FREEMIUM_REQUEST_ROOM', { GameMode: 0 });
  const roomId = room.Content?.RoomId;
  report.check('FREEMIUM_REQUEST_ROOM names a room of the form prefix "_" number',
               room.StatusCode === 200 && /^[^_]+_\d+$/.test(roomId ?? ''), JSON.stringify(room));
  const joined = await player.request('JOIN_ROOM', { RoomId: roomId });
  const me = joined.Content?.Players?.find((seat) => seat.UserId === user.UserId);
  report.check('JOIN_ROOM answers the table with the user among its players',
               joined.StatusCode === 200 && joined.Content.RoomId === roomId && me !== undefined,
               JSON.stringify(joined));
  const mySeat = me?.SitIndex;

  // Plays every turn that names the user's seat: chaal first, then show when one opponent is left, else pack.
  // A round that ends before the user's first turn (every bot packed) is let go, and the next one is played.
  const playing = new Map();
  const moves = [];
  let turnsPlayed = 0;
  let cursor = 0;
  let roundEnd = null;
  let settled = null;
  for (let rounds = 0; roundEnd === null && rounds < 3;) {
    const push = await player.next((p) => p.name === 'ON_GAME_STATUS_CHANGE' || p.name === 'ON_PLAYER_TURN_CHANGE' ||
                                          p.name === 'ON_PLAYER_ACTION', { from: cursor, limitMs: 60000 });
    if (push === null) {
      report.check('the round goes on until its end', false, `after ${player.pushes.length} pushes`);
      return;
    }
    cursor = push.index + 1;
    const { payload } = push;
    if (push.name === 'ON_GAME_STATUS_CHANGE') {
      if (payload.Status === Status.roundstart) {
        for (const seat of payload.Players ?? []) playing.set(seat.SitIndex, seat.Status === 1);
      } else if (payload.Status === Status.roundend) {
        rounds += 1;
        if (turnsPlayed > 0) roundEnd = payload;
      }
    } else if (push.name === 'ON_PLAYER_ACTION') {
      const action = payload.PlayerAction;
      if (action?.Action === Action.pack) playing.set(action.SitIndex, false);
    } else if (payload.TurnSitIndex === mySeat) {
      const opponents = [...playing].filter(([seat, inRound]) => seat !== mySeat && inRound).length;
      const action = turnsPlayed === 0 ? Action.chaal : opponents === 1 ? Action.show : Action.pack;
      const actionPayload = action === Action.pack ? {} : { BetAmount: payload.ChaalAmount };
      const answer = await player.request('PLAYER_ACTION', { RoomId: roomId, Action: action, ActionPayload: actionPayload });
      moves.push({ action, amount: payload.ChaalAmount, status: answer.StatusCode, message: answer.Message });
      turnsPlayed += 1;
      // This round's stakes (the boot and the chaal) wait in its pot in the ledger; the balance before the
      // round is the one now plus them.
      if (turnsPlayed === 1) {
        settled = (await player.request('GET_PROFILE')).Content.VCoins + joined.Content.BootAmount + payload.ChaalAmount;
      }
    }
  }

  if (roundEnd === null) {
    report.check('the user is given a turn within three rounds', false);
    return;
  }
  report.check('the user played a chaal and then a show or a pack, each answered 200',
               moves.length >= 1 && moves[0].action === Action.chaal && moves.every((m) => m.status === 200),
               JSON.stringify(moves));

  const endIndex = player.pushes.findIndex((p) => p.payload === roundEnd);
  const statuses = player.pushes.slice(0, endIndex + 1).filter((p) => p.name === 'ON_GAME_STATUS_CHANGE')
    .map((p) => p.payload.Status);
  const endAt = statuses.lastIndexOf(Status.roundend);
  const startAt = statuses.lastIndexOf(Status.roundstart);
  const setupAt = statuses.lastIndexOf(Status.roundsetup);
  report.check('ON_GAME_STATUS_CHANGE goes through roundsetup, roundstart and roundend in that order',
               setupAt >= 0 && setupAt < startAt && startAt < endAt, JSON.stringify(statuses));

  const bots = roundEnd.Players.filter((seat) => seat.UserId !== user.UserId);
  report.check('bots sat down at the table', bots.length >= 1, JSON.stringify(roundEnd.Players));
  const seats = roundEnd.Players.map((seat) => seat.SitIndex);
  report.check('seat numbers are distinct and from 0 to 5',
               new Set(seats).size === seats.length && seats.every((s) => Number.isInteger(s) && s >= 0 && s <= 5),
               JSON.stringify(seats));

  const roundStartIndex = player.pushes.findLastIndex((p, i) => i < endIndex && p.name === 'ON_GAME_STATUS_CHANGE' &&
                                                             p.payload.Status === Status.roundstart);
  const dealt = player.pushes.slice(roundStartIndex, endIndex).filter((p) => p.name === 'ON_UPDATE_PLAYER_CARDS');
  const myCards = dealt[0]?.payload.Cards ?? [];
  report.check('ON_UPDATE_PLAYER_CARDS brings the user three distinct cards of their own',
               dealt.length === 1 && myCards.length === 3 && new Set(myCards).size === 3 &&
               myCards.every((c) => CARD.test(c)), JSON.stringify(dealt));
  const ownAtStart = player.pushes[roundStartIndex]?.payload.Players?.find((seat) => seat.UserId === user.UserId);
  report.check("the round start shows the user's own seat no cards but those dealt to them",
               ownAtStart !== undefined && (ownAtStart.Cards.length === 0 ||
                                            JSON.stringify(ownAtStart.Cards) === JSON.stringify(myCards)),
               JSON.stringify({ ownAtStart: ownAtStart?.Cards, myCards }));
  const beforeEnd = player.pushes.slice(0, endIndex).filter(
    (p) => !(p.name === 'ON_GAME_STATUS_CHANGE' && p.payload.Status === Status.roundend));
  const leaks = beforeEnd.filter((p) => (p.payload?.Players ?? []).some(
    (seat) => seat.UserId !== user.UserId && Array.isArray(seat.Cards) && seat.Cards.length > 0));
  report.check("no push before the round end shows another player's cards", leaks.length === 0,
               JSON.stringify(leaks[0]));
  report.check('no side show of other players reaches the user',
               !player.pushes.some((p) => p.name === 'ON_SIDE_SHOW_REQUEST_ACCEPTED'));

  const winners = roundEnd.Players.filter((seat) => seat.IsGameWon);
  report.check('the round end names at least one winner', winners.length >= 1, JSON.stringify(roundEnd.Players));
  const mine = roundEnd.Players.find((seat) => seat.UserId === user.UserId);
  const showed = moves.at(-1)?.action === Action.show;
  report.check("a user who showed sees their own cards as dealt in the round end",
               !showed || JSON.stringify(mine?.Cards) === JSON.stringify(myCards), JSON.stringify(mine));

  const left = await player.request('LEAVE_ROOM', { RoomId: roomId });
  const wonLost = left.Content?.WonLostAmount;
  report.check('LEAVE_ROOM answers 200 with "WonLostAmount"', left.StatusCode === 200 && Number.isInteger(wonLost),
               JSON.stringify(left));
  const paid = moves.filter((m) => m.action !== Action.pack).reduce((sum, m) => sum + m.amount, 0) +
               joined.Content.BootAmount;
  const thisRound = startChips + wonLost - settled;
  report.check('"WonLostAmount" counts a won pot, or the loss of exactly what the user put in',
               mine?.IsGameWon ? thisRound > 0 : thisRound === -paid,
               `wonLost=${wonLost} settled before=${settled} paid=${paid}`);

  const after = await player.request('GET_PROFILE');
  report.check('GET_PROFILE after leaving reports the balance moved by exactly "WonLostAmount"',
               after.StatusCode === 200 && after.Content.VCoins === startChips + wonLost,
               `before=${startChips} after=${after.Content?.VCoins} wonLost=${wonLost}`);
  const signedIn = await server.rest('users/profile', { AccessToken: user.AccessToken, DeviceId: 'e2e-round-device' });
  report.check('the REST profile reads the same balance from the ledger',
               signedIn.reply?.StatusCode === 200 && signedIn.reply.Content.VCoins === after.Content?.VCoins,
               signedIn.text);
});
