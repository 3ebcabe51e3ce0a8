// The official Socket.IO server, playing a small game server for the client's interoperability tests.
// Usage: node server.js <port or 0> <pingInterval ms> <pingTimeout ms> <maxPayload bytes> [passphrase]
// Prints the port it listens on (127.0.0.1 only), then serves until it is killed or its standard input closes.
"use strict";
const http = require("http");
const crypto = require("crypto");
const { Server } = require("socket.io");

const [port, pingInterval, pingTimeout, maxPayload, passphrase] = process.argv.slice(2);
const key = passphrase ? crypto.createHash("sha256").update(passphrase, "utf8").digest() : null;
const iv = Buffer.alloc(16);

const encrypt = (text) => {
  const cipher = crypto.createCipheriv("aes-256-cbc", key, iv);
  return Buffer.concat([cipher.update(text, "utf8"), cipher.final()]).toString("base64");
};
const decrypt = (text) => {
  const decipher = crypto.createDecipheriv("aes-256-cbc", key, iv);
  return Buffer.concat([decipher.update(Buffer.from(text, "base64")), decipher.final()]).toString("utf8");
};
const seal = (text) => (key ? encrypt(text) : text);
const wrap = (payload) => ({ Data: seal(JSON.stringify(payload)) });
const unwrap = (envelope) => JSON.parse(key ? decrypt(envelope.Data) : envelope.Data);

const httpServer = http.createServer();
const io = new Server(httpServer, {
  transports: ["websocket"],
  pingInterval: Number(pingInterval),
  pingTimeout: Number(pingTimeout),
  maxHttpBufferSize: Number(maxPayload),
});

io.use((socket, next) => {
  if (socket.handshake.auth.token === "good") return next();
  next(new Error("Invalid token"));
});

io.on("connection", (socket) => {
  socket.on("ECHO", (envelope, ack) => {
    let reply;
    try {
      reply = { StatusCode: 200, Message: "Ok", Content: unwrap(envelope) };
    } catch (error) {
      reply = { StatusCode: 422, Message: String(error) };
    }
    ack(wrap(reply));
  });
  socket.on("PUSH", () => {
    socket.emit("ON_GAME_STATUS_CHANGE", wrap({ GameStatus: 2 }));
    socket.emit("ON_RECEIVE_MESSAGE", seal(JSON.stringify({ Message: "hi" })));
  });
  socket.on("KICK", () => socket.disconnect(true));
});

httpServer.listen(Number(port), "127.0.0.1", () => {
  process.stdout.write(`${httpServer.address().port}\n`);
});

process.stdin.on("end", () => process.exit(0));
process.stdin.resume();
