/* The bare reference of the HTTP service: an HTTP/1.1 echo in plain C over
 * epoll, keeping connections alive. Each request (its header block and
 * Content-Length bytes of body) is answered with a 200 reply carrying the
 * request's body, the reply written with one write from a buffer kept per
 * connection; nothing else is looked at. What any HTTP server must do for
 * the same conversation, and no more.
 *
 *   bench_http_echo [--relay PORT]
 *
 * With --relay it is instead the bare road of the service: each body goes
 * to the script server's stand-in listening on PORT (127.0.0.1) on one
 * connection, and the reply is what the stand-in answers (read as it comes,
 * in one read: the stand-in answers with one write of a few bytes); four
 * crossings between processes per request, as the service's road has, and
 * no other work.
 *
 * It prints the port it listens on (127.0.0.1, chosen by the system) and
 * serves until its standard input closes. */
#include <arpa/inet.h>
#include <errno.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "jx_bench_listen.h"

struct Connection {
  int fd;
  size_t used;
  size_t capacity;
  char* bytes;
};

static int peer = -1; /* with --relay: the connection to the stand-in */

static const char kHead[] = "HTTP/1.1 200 OK\r\nConnection: keep-alive\r\nContent-Type: text/json; charset=utf-8\r\n"
                            "Content-Length: ";

/* The length a header block gives, or 0. */
static size_t contentLength(const char* head, size_t size)
{
  static const char name[] = "\r\ncontent-length:";
  const size_t n = sizeof name - 1;
  for (size_t i = 0; i + n <= size; ++i) {
    size_t k = 0;
    while (k < n && (head[i + k] | (head[i + k] >= 'A' && head[i + k] <= 'Z' ? 0x20 : 0)) == name[k])
      ++k;
    if (k == n)
      return (size_t)strtoul(head + i + n, NULL, 10);
  }
  return 0;
}

static const char* headerEnd(const char* bytes, size_t size)
{
  for (size_t i = 0; i + 4 <= size; ++i)
    if (bytes[i] == '\r' && bytes[i + 1] == '\n' && bytes[i + 2] == '\r' && bytes[i + 3] == '\n')
      return bytes + i + 4;
  return NULL;
}

/* Answers the whole requests in the connection's buffer; -1 when it must close. */
static int answer(struct Connection* c)
{
  char reply[65536 + 256];
  size_t out = 0;
  size_t at = 0;
  for (;;) {
    const char* body = headerEnd(c->bytes + at, c->used - at);
    if (!body)
      break;
    const size_t length = contentLength(c->bytes + at, (size_t)(body - (c->bytes + at)));
    const size_t bodyAt = (size_t)(body - c->bytes);
    if (bodyAt + length > c->used)
      break;
    if (length > 65536)
      return -1;
    if (out + sizeof kHead + 32 + length > sizeof reply) {
      if (write(c->fd, reply, out) != (ssize_t)out)
        return -1;
      out = 0;
    }
    const char* carried = body;
    size_t carriedSize = length;
    char answered[4096];
    if (peer >= 0) {
      if (write(peer, body, length) != (ssize_t)length)
        return -1;
      const ssize_t got = read(peer, answered, sizeof answered);
      if (got <= 0)
        return -1;
      carried = answered;
      carriedSize = (size_t)got;
    }
    memcpy(reply + out, kHead, sizeof kHead - 1);
    out += sizeof kHead - 1;
    out += (size_t)sprintf(reply + out, "%zu\r\n\r\n", carriedSize);
    memcpy(reply + out, carried, carriedSize);
    out += carriedSize;
    at = bodyAt + length;
  }
  if (out > 0 && write(c->fd, reply, out) != (ssize_t)out)
    return -1;
  memmove(c->bytes, c->bytes + at, c->used - at);
  c->used -= at;
  return 0;
}

int main(int argc, char** argv)
{
  if (argc > 2 && strcmp(argv[1], "--relay") == 0) {
    struct sockaddr_in addr;
    memset(&addr, 0, sizeof addr);
    addr.sin_family = AF_INET;
    addr.sin_port = htons((unsigned short)atoi(argv[2]));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    peer = socket(AF_INET, SOCK_STREAM, 0);
    if (peer < 0 || connect(peer, (struct sockaddr*)&addr, sizeof addr) != 0)
      return 1;
    const int one = 1;
    setsockopt(peer, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  }
  const int listener = jxBenchListen();
  if (listener < 0)
    return 1;
  const int poller = epoll_create1(0);
  struct epoll_event event;
  memset(&event, 0, sizeof event);
  event.events = EPOLLIN;
  event.data.ptr = NULL; /* the listener */
  epoll_ctl(poller, EPOLL_CTL_ADD, listener, &event);
  static struct Connection input = {0, 0, 0, NULL};
  event.data.ptr = &input;
  epoll_ctl(poller, EPOLL_CTL_ADD, 0, &event);
  for (;;) {
    struct epoll_event ready[16];
    const int n = epoll_wait(poller, ready, 16, -1);
    if (n < 0 && errno != EINTR)
      return 1;
    for (int i = 0; i < n; ++i) {
      struct Connection* c = ready[i].data.ptr;
      if (c == &input)
        return 0;
      if (!c) {
        const int fd = accept(listener, NULL, NULL);
        if (fd < 0)
          continue;
        const int one = 1;
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        c = calloc(1, sizeof *c);
        c->fd = fd;
        c->capacity = 1 << 17;
        c->bytes = malloc(c->capacity);
        event.events = EPOLLIN;
        event.data.ptr = c;
        epoll_ctl(poller, EPOLL_CTL_ADD, fd, &event);
        continue;
      }
      ssize_t got = c->used < c->capacity ? read(c->fd, c->bytes + c->used, c->capacity - c->used) : -1;
      if (got > 0) {
        c->used += (size_t)got;
        if (answer(c) == 0)
          continue;
      } else if (got < 0 && (errno == EAGAIN || errno == EINTR)) {
        continue;
      }
      epoll_ctl(poller, EPOLL_CTL_DEL, c->fd, NULL);
      close(c->fd);
      free(c->bytes);
      free(c);
    }
  }
}
