// No chip is lost or made when a round is cut short, against a real tarvolo-server on loopback: a player who
// leaves in the middle of a round loses exactly what they put in, and a server stopped and started again while a
// round runs gives the players back what was in its pot.
// Usage: node chips_kept.mjs <tarvolo-server> <server-config.json>
// Exit 0 when every check passes, 1 on a failure, 77 when the npm packages are not installed.

import { Player, requireInterop, runChecks } from './harness.mjs';

const { io } = requireInterop('socket.io-client');

const Status = { roundstart: 3 };
const Action = { chaal: 0 };

// A guest at a free-chip table of the variant who has paid the boot and one chaal in a running round.
async function betInARound(server, track, name, deviceId, gameMode) {
  const user = await server.signInGuest(name, deviceId);
  const player = track(new Player(io, server, user, deviceId));
  if ((await player.connected()) !== 'connect') throw new Error(`${name} could not connect`);
  await player.request('LOGIN', { NotificationId: '_NotificationID_', AppVersion: '0.1.0' });
  const start = (await player.request('GET_PROFILE')).Content.VCoins;
  const room = await player.request('FREEMIUM_REQUEST_ROOM', { GameMode: gameMode });
  const joined = await player.request('JOIN_ROOM', { RoomId: room.Content?.RoomId });
  const seat = joined.Content.Players.find((p) => p.UserId === user.UserId).SitIndex;
  let cursor = 0;
  let boot = 0;
  for (let turns = 0; turns < 200; turns += 1) {
    const push = await player.next((p) => p.name === 'ON_PLAYER_TURN_CHANGE' ||
                                          (p.name === 'ON_GAME_STATUS_CHANGE' && p.payload.Status === Status.roundstart),
                                   { from: cursor, limitMs: 40000 });
    if (push === null) throw new Error(`${name} was given no turn`);
    cursor = push.index + 1;
    if (push.name === 'ON_GAME_STATUS_CHANGE') {
      boot = push.payload.BootAmount;
      continue;
    }
    if (push.payload.TurnSitIndex !== seat || boot === 0) continue;
    const chaal = push.payload.ChaalAmount;
    const answer = await player.request('PLAYER_ACTION', { RoomId: joined.Content.RoomId, Action: Action.chaal,
                                                           ActionPayload: { BetAmount: chaal } });
    if (answer.StatusCode !== 200) throw new Error(`${name}'s chaal was refused: ${answer.Message}`);
    // The running round's stakes wait in its pot in the ledger: the balance before it is the one now plus them.
    const paid = boot + chaal;
    const settled = (await player.request('GET_PROFILE')).Content.VCoins + paid;
    return { user, player, start, settled, roomId: joined.Content.RoomId, paid };
  }
  throw new Error(`${name} was given no turn`);
}

await runChecks({ limitMs: 100000, overrides: { Tables: { WaitingForOpponentsSeconds: 1 } } },
                async ({ server, report, track }) => {
  const leaver = await betInARound(server, track, 'Leaving Guest', 'e2e-leaver', 0);
  const left = await leaver.player.request('LEAVE_ROOM', { RoomId: leaver.roomId });
  const earlier = leaver.settled - leaver.start;
  report.check('leaving in the middle of a round costs exactly the boot and the chaal put in',
               left.StatusCode === 200 && left.Content.WonLostAmount === earlier - leaver.paid,
               `${JSON.stringify(left)} earlier rounds=${earlier} paid=${leaver.paid}`);
  const afterLeaving = await leaver.player.request('GET_PROFILE');
  report.check('the balance after leaving is the settled balance less what was put in',
               afterLeaving.Content?.VCoins === leaver.settled - leaver.paid,
               `settled=${leaver.settled} now=${afterLeaving.Content?.VCoins}`);

  const stayer = await betInARound(server, track, 'Staying Guest', 'e2e-stayer', 1);
  stayer.player.close();
  report.check('the server stops cleanly while a round runs', await server.stop({ remove: false }),
               JSON.stringify(server.exit));
  await server.launch();

  const profile = async (who, deviceId) =>
    (await server.rest('users/profile', { AccessToken: who.user.AccessToken, DeviceId: deviceId })).reply;
  const stayerProfile = await profile(stayer, 'e2e-stayer');
  report.check('after a restart the player of the cut round has every chip of it back',
               stayerProfile?.StatusCode === 200 && stayerProfile.Content.VCoins === stayer.settled,
               `settled=${stayer.settled} now=${JSON.stringify(stayerProfile?.Content?.VCoins)}`);
  const leaverProfile = await profile(leaver, 'e2e-leaver');
  report.check('after a restart the player who left keeps the balance they left with',
               leaverProfile?.Content?.VCoins === leaver.settled - leaver.paid,
               JSON.stringify(leaverProfile?.Content?.VCoins));

  const back = track(new Player(io, server, stayer.user, 'e2e-stayer'));
  report.check('the player connects again after the restart', (await back.connected()) === 'connect');
  const login = await back.request('LOGIN', { NotificationId: '_NotificationID_', AppVersion: '0.1.0' });
  report.check('LOGIN after the restart names no unfinished room',
               login.StatusCode === 200 && login.Content.UnfinishedGameRoom === undefined, JSON.stringify(login.Content));
  const room = await back.request('FREEMIUM_REQUEST_ROOM', { GameMode: 1 });
  report.check('a new room can be had after the restart', room.StatusCode === 200, JSON.stringify(room));
});
