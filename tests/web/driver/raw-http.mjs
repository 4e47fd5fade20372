// Requests written byte for byte on a socket, as no well-behaved client would send them.
import { connect } from 'node:net';

// Sends `bytes` and resolves to what came back by the time the server closed, `limitMs` passed
// or the first response was complete enough to read its status; {status, head, text}.
export function rawRequest({ host = '127.0.0.1', port }, bytes, limitMs = 2000) {
  return new Promise((done) => {
    const socket = connect({ host, port });
    const chunks = [];
    let finished = false;
    const finish = () => {
      if (finished) return;
      finished = true;
      clearTimeout(timer);
      socket.destroy();
      const text = Buffer.concat(chunks).toString('latin1');
      const status = /^HTTP\/1\.[01] (\d{3})/.exec(text);
      const head = text.split('\r\n\r\n')[0];
      done({ status: status ? Number(status[1]) : undefined, head, text });
    };
    const timer = setTimeout(finish, limitMs);
    socket.on('data', (chunk) => {
      chunks.push(chunk);
      if (Buffer.concat(chunks).includes('\r\n\r\n')) finish();
    });
    socket.on('error', finish);
    socket.on('close', finish);
    socket.write(bytes);
  });
}

// The value of header `name` in a response head, or undefined.
export function headerOf(head, name) {
  const line = head.split('\r\n').find((l) => l.toLowerCase().startsWith(`${name.toLowerCase()}:`));
  return line?.slice(name.length + 1).trim();
}
