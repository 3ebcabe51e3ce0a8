// What the end-to-end checks share: a real tarvolo-server process on a free loopback port with its data in a
// temporary folder, the "Data" envelope (AES-256-CBC with the SHA-256 of the passphrase and a zero IV, Base64),
// REST calls with the "APIKEY" header, guest sign-in, Socket.IO links of the official client, and a report of
// passed and failed checks. Every wait is bounded; the server is always stopped and its folder removed.

import { spawn } from 'node:child_process';
import { createCipheriv, createDecipheriv, createHash } from 'node:crypto';
import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { createInterface } from 'node:readline';
import { fileURLToPath } from 'node:url';

export const SKIP = 77;
export const interopModules = join(dirname(fileURLToPath(import.meta.url)), '..', 'interop', 'node_modules');

// The official npm package from tests/interop; exits with SKIP when it is not installed (scripts/test installs it).
export function requireInterop(name) {
  if (!existsSync(join(interopModules, name, 'package.json'))) {
    console.log(`skipped: ${name} is missing; run "npm ci" in tests/interop (scripts/test does)`);
    process.exit(SKIP);
  }
  return createRequire(join(interopModules, '..', 'package.json'))(name);
}

// Passed and failed checks, printed as they happen.
export class Report {
  constructor() {
    this.passed = 0;
    this.failed = 0;
  }
  check(name, condition, detail = '') {
    if (condition) {
      this.passed += 1;
      console.log(`ok - ${name}`);
    } else {
      this.failed += 1;
      console.log(`not ok - ${name} ${detail}`);
    }
    return condition;
  }
  get ok() {
    return this.failed === 0 && this.passed > 0;
  }
}

// The envelope of both channels, as the server's configuration asks for it.
export class Envelope {
  constructor(passphrase, encrypted) {
    this.key = createHash('sha256').update(passphrase, 'utf8').digest();
    this.iv = Buffer.alloc(16);
    this.encrypted = encrypted;
  }
  wrap(object) {
    return this.wrapText(JSON.stringify(object));
  }
  wrapText(text) {
    if (!this.encrypted) return text;
    const cipher = createCipheriv('aes-256-cbc', this.key, this.iv);
    return Buffer.concat([cipher.update(text, 'utf8'), cipher.final()]).toString('base64');
  }
  unwrap(data) {
    if (typeof data !== 'string') return data;
    let text = data;
    if (this.encrypted) {
      const decipher = createDecipheriv('aes-256-cbc', this.key, this.iv);
      text = Buffer.concat([decipher.update(Buffer.from(data, 'base64')), decipher.final()]).toString('utf8');
    }
    return JSON.parse(text);
  }
}

// A tarvolo-server process with a test configuration derived from the shipped one.
export class ServerProcess {
  static async start(serverPath, baseConfigPath, overrides = {}) {
    const folder = mkdtempSync(join(tmpdir(), 'tarvolo-e2e-'));
    const config = JSON.parse(readFileSync(baseConfigPath, 'utf8'));
    Object.assign(config, { BindAddress: '127.0.0.1', Port: 0, DataFolder: join(folder, 'data') }, overrides);
    writeFileSync(join(folder, 'server-config.json'), JSON.stringify(config, null, 2));
    const server = new ServerProcess(serverPath, folder, config);
    try {
      await server.launch();
    } catch (error) {
      rmSync(folder, { recursive: true, force: true });
      throw error;
    }
    return server;
  }

  constructor(serverPath, folder, config) {
    this.serverPath = serverPath;
    this.folder = folder;
    this.config = config;
    this.lines = [];
    this.secrets = [config.CipherPassphrase, config.ApiKey];
    this.envelope = new Envelope(config.CipherPassphrase, config.EncryptPayloads !== false);
  }

  // Starts the program on the folder's configuration and data, on a new free port.
  async launch() {
    const args = ['--port', '0', '--config', join(this.folder, 'server-config.json')];
    this.child = spawn(this.serverPath, args, { stdio: ['ignore', 'ignore', 'pipe'] });
    this.exit = null;
    this.exited = new Promise((resolve) => {
      this.child.once('exit', (code, signal) => {
        this.exit = { code, signal };
        resolve(this.exit);
      });
    });
    let onLine = () => {};
    createInterface({ input: this.child.stderr }).on('line', (line) => {
      this.lines.push(line);
      onLine(line);
    });
    const listening = new Promise((resolve, reject) => {
      const timer = setTimeout(() => reject(new Error('the server did not say where it listens within 10 s')), 10000);
      this.exited.then((exit) => reject(new Error(`the server exited early (${JSON.stringify(exit)})`)));
      onLine = (line) => {
        const match = /listening on 127\.0\.0\.1:(\d+)/.exec(line);
        if (match) {
          clearTimeout(timer);
          resolve(Number(match[1]));
        }
      };
    });
    try {
      this.port = await listening;
    } catch (error) {
      this.child.kill('SIGKILL');
      await this.exited;
      throw error;
    }
  }

  get url() {
    return `http://127.0.0.1:${this.port}`;
  }
  get running() {
    return this.exit === null;
  }

  // POST of the form field "Data" with the API key; the HTTP status, the raw body and the unwrapped envelope.
  async rest(path, payload, { apiKey = this.config.ApiKey, body } = {}) {
    const form = body ?? `Data=${encodeURIComponent(this.envelope.wrap(payload))}`;
    const response = await fetch(`${this.url}/${path}`, {
      method: 'POST',
      headers: { 'Content-Type': 'application/x-www-form-urlencoded', APIKEY: apiKey },
      body: form,
      signal: AbortSignal.timeout(5000),
    });
    const text = await response.text();
    let reply = null;
    try {
      reply = this.envelope.unwrap(JSON.parse(text).Data);
    } catch {
      reply = null;
    }
    return { httpStatus: response.status, text, reply };
  }

  // A new guest account: its user record with "AccessToken".
  async signInGuest(name, deviceId) {
    const guest = { LoginType: 0, GuestId: `guest-${deviceId}`, DeviceType: 0, DeviceId: deviceId,
                    NotificationId: '_NotificationID_', AppVersion: '0.1.0' };
    const login = await this.rest('auth/login', guest);
    if (login.reply?.StatusCode === 200) {
      this.secrets.push(login.reply.Content.AccessToken);
      return login.reply.Content;
    }
    const register = await this.rest('auth/register', { ...guest, Name: name, ProfileImageType: 0, ProfileImage: 1 });
    if (register.reply?.StatusCode !== 200) throw new Error(`guest sign-in failed: ${register.text}`);
    this.secrets.push(register.reply.Content.AccessToken);
    return register.reply.Content;
  }

  // SIGTERM and the exit; true when the server stopped cleanly. The data stays for a restart unless `remove`.
  async stop({ remove = true } = {}) {
    if (this.running) {
      this.child.kill('SIGTERM');
      const timer = setTimeout(() => this.child.kill('SIGKILL'), 5000);
      await this.exited;
      clearTimeout(timer);
    }
    if (remove) rmSync(this.folder, { recursive: true, force: true });
    return this.exit.code === 0;
  }

  printLog() {
    for (const line of this.lines.slice(-60)) console.log(`# server: ${line}`);
  }
}

// One Socket.IO link of the official client, with requests in the envelope and every push recorded in order.
export class Player {
  // `options.token` replaces the user's access token in the CONNECT; undefined there sends none.
  constructor(io, server, user, deviceId, options = {}) {
    const token = 'token' in options ? options.token : user?.AccessToken;
    this.server = server;
    this.user = user;
    this.deviceId = deviceId;
    this.pushes = [];
    this.waiters = [];
    this.socket = io(server.url, { transports: ['websocket'], reconnection: false, timeout: 5000, auth: { token } });
    this.socket.onAny((name, argument) => {
      let payload;
      try {
        payload = server.envelope.unwrap(typeof argument === 'string' ? argument : argument?.Data);
      } catch (error) {
        payload = { undecodable: String(error) };
      }
      this.pushes.push({ name, payload });
      this.waiters = this.waiters.filter((waiter) => !waiter());
    });
  }

  connected() {
    return new Promise((resolve) => {
      const timer = setTimeout(() => resolve('timeout'), 5000);
      this.socket.once('connect', () => { clearTimeout(timer); resolve('connect'); });
      this.socket.once('connect_error', (error) => { clearTimeout(timer); resolve(`connect_error ${error.message}`); });
    });
  }

  // The reply envelope of one request; "UserId" and "DeviceId" go first unless the fields say otherwise.
  // `options.userId` replaces the user's id (null leaves "UserId" out); `options.edit` may rewrite the request's
  // JSON text before it is wrapped, for values JSON.stringify cannot write.
  async request(event, fields = {}, options = {}) {
    const userId = 'userId' in options ? options.userId : this.user?.UserId;
    const edit = options.edit ?? ((text) => text);
    const payload = userId === null ? { DeviceId: this.deviceId, ...fields }
                                    : { UserId: userId, DeviceId: this.deviceId, ...fields };
    const data = this.server.envelope.wrapText(edit(JSON.stringify(payload)));
    const answer = await this.socket.timeout(5000).emitWithAck(event, { Data: data });
    return this.server.envelope.unwrap(answer?.Data);
  }

  // The first recorded push from index `from` on that matches, waiting up to `limitMs` for it; null if none.
  next(match, { from = 0, limitMs = 5000 } = {}) {
    const find = () => {
      for (let i = from; i < this.pushes.length; i += 1) {
        if (match(this.pushes[i])) return { ...this.pushes[i], index: i };
      }
      return null;
    };
    const found = find();
    if (found) return Promise.resolve(found);
    return new Promise((resolve) => {
      const timer = setTimeout(() => resolve(null), limitMs);
      this.waiters.push(() => {
        const hit = find();
        if (hit) {
          clearTimeout(timer);
          resolve(hit);
        }
        return hit !== null;
      });
    });
  }

  close() {
    this.socket.close();
  }
}

// Runs `body` with a server and a report, bounded by `limitMs`, then stops everything and exits with the outcome.
export async function runChecks({ limitMs, overrides }, body) {
  const [serverPath, baseConfigPath] = process.argv.slice(2);
  const report = new Report();
  const players = [];
  let server = null;
  const overall = setTimeout(() => {
    report.check(`the checks finish within ${limitMs / 1000} s`, false);
    finish();
  }, limitMs);
  let finishing = null;
  async function finish() {
    finishing ??= (async () => {
      clearTimeout(overall);
      for (const player of players) player.close();
      if (server) {
        const crashed = !server.running;
        report.check('the server kept running to the end', !crashed, JSON.stringify(server.exit));
        report.check('the server stops cleanly on SIGTERM', await server.stop(), JSON.stringify(server.exit));
        const exposed = server.lines.filter((line) => server.secrets.some((secret) => secret && line.includes(secret)));
        report.check('the server log shows no access token, API key or passphrase', exposed.length === 0,
                     exposed[0] ?? '');
        if (!report.ok) server.printLog();
      }
      console.log(`${report.passed} passed, ${report.failed} failed`);
      process.exit(report.ok ? 0 : 1);
    })();
    return finishing;
  }
  try {
    server = await ServerProcess.start(serverPath, baseConfigPath, overrides);
    await body({ server, report, track: (player) => { players.push(player); return player; } });
  } catch (error) {
    report.check('no error', false, String(error?.stack ?? error));
  }
  await finish();
}
