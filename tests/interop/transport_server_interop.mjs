// The official socket.io-client against our server transport, every byte on loopback.
// Usage: node transport_server_interop.mjs <path of tarvolo_transport_echo_server>
// Exit 0 when every check passes, 1 on a failure, 77 when the npm packages are not installed.

import { spawn } from 'node:child_process';
import { existsSync } from 'node:fs';
import { createInterface } from 'node:readline';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { isDeepStrictEqual } from 'node:util';

const here = dirname(fileURLToPath(import.meta.url));
if (!existsSync(join(here, 'node_modules', 'socket.io-client'))) {
  console.log('skipped: run "npm ci" in tests/interop (scripts/test does)');
  process.exit(77);
}
const { io } = await import('socket.io-client');

const serverPath = process.argv[2];
const PING_INTERVAL_MS = 100;
const server = spawn(serverPath, ['--ping-interval-ms', String(PING_INTERVAL_MS), '--ping-timeout-ms', '400'], {
  stdio: ['pipe', 'pipe', 'inherit'],
});

let passed = 0;
let failed = 0;
const sockets = [];

function finish() {
  for (const socket of sockets) socket.close();
  server.stdin.end();
  console.log(`${passed} passed, ${failed} failed`);
  process.exit(failed === 0 && passed > 0 ? 0 : 1);
}

const overall = setTimeout(() => {
  console.log('not ok - the checks did not finish within 30 s');
  failed += 1;
  finish();
}, 30000);

function check(name, condition, detail = '') {
  if (condition) {
    passed += 1;
    console.log(`ok - ${name}`);
  } else {
    failed += 1;
    console.log(`not ok - ${name} ${detail}`);
  }
}

// Resolves with the first of the socket's events in `names`, or 'timeout'.
function next(socket, names, limitMs = 5000) {
  return new Promise((resolve) => {
    const timer = setTimeout(() => resolve({ name: 'timeout' }), limitMs);
    for (const name of names) {
      socket.once(name, (...args) => {
        clearTimeout(timer);
        resolve({ name, args });
      });
    }
  });
}

const port = await new Promise((resolve, reject) => {
  server.on('exit', (code) => reject(new Error(`echo server exited with ${code}`)));
  createInterface({ input: server.stdout }).on('line', (line) => {
    const match = /^listening (\d+)$/.exec(line);
    if (match) resolve(Number(match[1]));
  });
}).catch((error) => {
  check('echo server starts', false, error.message);
  finish();
});

const url = `http://127.0.0.1:${port}`;
const options = { transports: ['websocket'], reconnection: false, timeout: 5000 };

try {
  const refused = io(url, { ...options, auth: { token: '' } });
  sockets.push(refused);
  const refusal = await next(refused, ['connect', 'connect_error']);
  check('a CONNECT the server refuses gives connect_error with its message',
        refusal.name === 'connect_error' && refusal.args[0].message === 'Invalid token',
        JSON.stringify(refusal));
  refused.close();

  const socket = io(url, { ...options, auth: { token: 'access-token' } });
  sockets.push(socket);
  const connected = await next(socket, ['connect', 'connect_error']);
  check('connect with auth', connected.name === 'connect' && typeof socket.id === 'string', JSON.stringify(connected));

  const request = { Data: '{"UserId":7,"DeviceId":"d"}' };
  const echoed = await socket.timeout(5000).emitWithAck('ECHO', request);
  check('emit with ack gets its answer', isDeepStrictEqual(echoed, request), JSON.stringify(echoed));

  const pushed = next(socket, ['ON_PUSHED']);
  const pushAck = await socket.timeout(5000).emitWithAck('PUSH_ME', 'bare text');
  const push = await pushed;
  check('a pushed event arrives with its argument',
        push.name === 'ON_PUSHED' && push.args[0] === 'bare text' && pushAck === 'bare text', JSON.stringify(push));

  let pings = 0;
  socket.io.engine.on('ping', () => { pings += 1; });
  await new Promise((resolve) => setTimeout(resolve, PING_INTERVAL_MS * 6));
  const afterPings = await socket.timeout(5000).emitWithAck('ECHO', 'still here');
  check('the link lives on through the server pings', pings >= 2 && afterPings === 'still here', `pings=${pings}`);

  const gone = next(socket, ['disconnect']);
  socket.emit('DISCONNECT_ME');
  const disconnected = await gone;
  check('the server disconnects the link', disconnected.name === 'disconnect' &&
        disconnected.args[0] === 'io server disconnect', JSON.stringify(disconnected));
} catch (error) {
  check('no error', false, String(error && error.stack ? error.stack : error));
}
clearTimeout(overall);
finish();
