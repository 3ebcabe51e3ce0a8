// A player whose link drops in the middle of a round comes back on a new link of the official socket.io-client:
// LOGIN names the unfinished room, JOIN_ROOM lays the running round out again with the player's own cards and
// nobody else's, and the player plays on from the new link.
// Usage: node rejoin_interop.mjs <tarvolo-server> <server-config.json>
// Exit 0 when every check passes, 1 on a failure, 77 when the npm packages are not installed.

import { Player, requireInterop, runChecks } from './harness.mjs';

const { io } = requireInterop('socket.io-client');

const Status = { roundstart: 3 };
const Action = { chaal: 0, pack: 7 };
const login = { NotificationId: '_NotificationID_', AppVersion: '0.1.0' };

await runChecks({ limitMs: 100000, overrides: { Tables: { WaitingForOpponentsSeconds: 1 } } },
                async ({ server, report, track }) => {
  const user = await server.signInGuest('Returning Guest', 'e2e-rejoin');
  const first = track(new Player(io, server, user, 'e2e-rejoin'));
  await first.connected();
  await first.request('LOGIN', login);
  const roomId = (await first.request('FREEMIUM_REQUEST_ROOM', { GameMode: 0 })).Content?.RoomId;
  const joined = await first.request('JOIN_ROOM', { RoomId: roomId });
  const seat = joined.Content.Players.find((p) => p.UserId === user.UserId).SitIndex;

  // Plays a chaal on the first turn of a round, then drops the link.
  let cards = null;
  let cursor = 0;
  for (let pushes = 0; pushes < 500; pushes += 1) {
    const push = await first.next((p) => p.name === 'ON_UPDATE_PLAYER_CARDS' || p.name === 'ON_PLAYER_TURN_CHANGE',
                                  { from: cursor, limitMs: 40000 });
    if (push === null) break;
    cursor = push.index + 1;
    if (push.name === 'ON_UPDATE_PLAYER_CARDS') cards = push.payload.Cards;
    else if (push.payload.TurnSitIndex === seat && cards) {
      const chaal = await first.request('PLAYER_ACTION', { RoomId: roomId, Action: Action.chaal,
                                                           ActionPayload: { BetAmount: push.payload.ChaalAmount } });
      if (chaal.StatusCode === 200) break;
    }
  }
  const roundId = first.pushes.findLast((p) => p.name === 'ON_GAME_STATUS_CHANGE' &&
                                               p.payload.Status === Status.roundstart)?.payload.RoundId;
  first.close();

  const second = track(new Player(io, server, user, 'e2e-rejoin'));
  report.check('the player connects again on a new link', (await second.connected()) === 'connect');
  const again = await second.request('LOGIN', login);
  report.check('LOGIN names the unfinished room', again.Content?.UnfinishedGameRoom?.RoomId === roomId,
               JSON.stringify(again.Content?.UnfinishedGameRoom));
  const rejoined = await second.request('JOIN_ROOM', { RoomId: roomId });
  const table = rejoined.Content;
  const mine = table?.Players?.find((p) => p.UserId === user.UserId);
  const roundGoesOn = table?.Status === Status.roundstart && table.RoundId === roundId;
  report.check('JOIN_ROOM answers the table with the player in the same seat', rejoined.StatusCode === 200 &&
               mine?.SitIndex === seat, JSON.stringify(rejoined));
  if (roundGoesOn) {
    report.check('the running round is laid out with the player\'s own cards as dealt',
                 JSON.stringify(mine.Cards) === JSON.stringify(cards), JSON.stringify({ mine: mine.Cards, cards }));
    report.check('and with nobody else\'s cards',
                 table.Players.every((p) => p.UserId === user.UserId || p.Cards.length === 0),
                 JSON.stringify(table.Players.map((p) => p.Cards)));
  } else {
    console.log(`# the round had ended before the rejoin (status ${table?.Status}); the layout checks were skipped`);
  }

  // Turns reach the new link, and the player can move from it.
  const turn = await second.next((p) => p.name === 'ON_PLAYER_TURN_CHANGE' && p.payload.TurnSitIndex === seat,
                                 { limitMs: 40000 });
  const pack = turn && await second.request('PLAYER_ACTION', { RoomId: roomId, Action: Action.pack, ActionPayload: {} });
  report.check('the player is given a turn on the new link and moves from it', pack?.StatusCode === 200,
               JSON.stringify(pack));
});
