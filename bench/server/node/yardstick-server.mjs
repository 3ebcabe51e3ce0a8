// The official Socket.IO server (Node.js) doing what tarvolo-server does for one GET_PROFILE: the token
// checked at CONNECT, the request's envelope decrypted and parsed, its "UserId" checked against the
// link's user, and the user's encrypted record acknowledged (kept per user once encrypted, as
// tarvolo-server keeps its reply). A yardstick for load runs on the same machine, nothing more.
//
//   node yardstick-server.mjs CONFIG_FILE PLAYERS_FILE
//
// CONFIG_FILE: tarvolo-server's configuration (its "CipherPassphrase"); PLAYERS_FILE: what
// tarvolo-loadgen-players wrote. Listens on 127.0.0.1 on a free port and says which on stderr.

import { createServer } from 'node:http';
import { createCipheriv, createDecipheriv, createHash } from 'node:crypto';
import { readFileSync } from 'node:fs';
import { Server } from 'socket.io';

const [configPath, playersPath] = process.argv.slice(2);
if (!configPath || !playersPath) {
  console.error('usage: node yardstick-server.mjs CONFIG_FILE PLAYERS_FILE');
  process.exit(2);
}

// AES-256-CBC keyed by the SHA-256 of the passphrase, a zero IV, Base64: the envelope both ends speak.
const config = JSON.parse(readFileSync(configPath, 'utf8'));
const key = createHash('sha256').update(config.CipherPassphrase).digest();
const iv = Buffer.alloc(16);
function encrypt(text) {
  const cipher = createCipheriv('aes-256-cbc', key, iv);
  return Buffer.concat([cipher.update(text, 'utf8'), cipher.final()]).toString('base64');
}
function decrypt(base64) {
  const decipher = createDecipheriv('aes-256-cbc', key, iv);
  return Buffer.concat([decipher.update(base64, 'base64'), decipher.final()]).toString('utf8');
}

// Each player's token and user id, from the players file's GET_PROFILE argument.
const userByToken = new Map();
for (const line of readFileSync(playersPath, 'utf8').split('\n')) {
  if (!line) continue;
  const [token, argument] = line.split('\t');
  userByToken.set(token, JSON.parse(decrypt(JSON.parse(argument).Data)).UserId);
}

function userRecord(userId) {
  return {
    UserId: userId, Name: `Guest${userId}`, Mobile: '', Email: '', LoginType: 0, ProfileImageType: 0,
    ProfileImage: '', Level: 1, RewardedLevel: 0, VCoins: 10000, DepositedRCoins: 0, CashBonusRCoins: 0,
    WonRCoins: 0, WonLostAmount: 0, ReferralCode: `TV${userId}`, LevelUp: { Level: 1, RewardVCoins: 0 },
    DailyRewards: [], IsSmsNotify: false, IsSelfDeclared: false, IsGameBlocked: false,
  };
}

// A refusal is logged as tarvolo-server logs one, so that the load run's summary counts it.
function refuse(statusCode, message) {
  console.error(`yardstick: GET_PROFILE refused: ${statusCode} ${message}`);
  return answer(statusCode, message, {});
}

function answer(statusCode, message, content) {
  return { Data: encrypt(JSON.stringify({ StatusCode: statusCode, Message: message, Content: content })) };
}

const profileReplies = new Map();
function profileReply(userId) {
  let reply = profileReplies.get(userId);
  if (reply === undefined) {
    reply = answer(200, 'Success', userRecord(userId));
    profileReplies.set(userId, reply);
  }
  return reply;
}

const http = createServer();
const io = new Server(http, { transports: ['websocket'], serveClient: false, maxHttpBufferSize: 1e6 });
io.on('connection', (socket) => {
  const userId = userByToken.get(socket.handshake.auth?.token);
  socket.on('GET_PROFILE', (envelope, ack) => {
    if (typeof ack !== 'function') return;
    if (userId === undefined) return ack(refuse(401, 'Unauthenticated request'));
    let request;
    try {
      request = JSON.parse(decrypt(envelope.Data));
    } catch {
      return ack(refuse(400, 'Malformed request'));
    }
    if (request.UserId !== userId) return ack(refuse(401, 'Unauthenticated request'));
    ack(profileReply(userId));
  });
});

http.listen(0, '127.0.0.1', () => console.error(`yardstick: listening on 127.0.0.1:${http.address().port}`));
for (const signal of ['SIGINT', 'SIGTERM']) process.on(signal, () => process.exit(0));
