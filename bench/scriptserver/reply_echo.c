/* The bare reference of the script server's replies: a loopback server in
 * plain C that answers every request (a JSON object, which ends where its
 * braces balance: the benchmark's requests hold no brace in a string) with
 * the bytes of a reply file, one connection at a time, the reply written
 * whole from memory. It does what any server must do for the same
 * conversation and nothing more.
 *
 *   bench_reply_echo REPLY_FILE
 *
 * It prints the port it listens on (127.0.0.1, chosen by the system) and
 * serves until its standard input closes. */
#include <arpa/inet.h>
#include <errno.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include "jx_bench_listen.h"

static char* readAll(const char* path, size_t* size)
{
  FILE* f = fopen(path, "rb");
  struct stat st;
  if (!f || fstat(fileno(f), &st) != 0) {
    if (f)
      fclose(f);
    return NULL;
  }
  char* bytes = malloc((size_t)st.st_size + 1);
  *size = bytes ? fread(bytes, 1, (size_t)st.st_size, f) : 0;
  fclose(f);
  return bytes;
}

static int writeAll(int fd, const char* bytes, size_t size)
{
  while (size > 0) {
    ssize_t n = write(fd, bytes, size);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      return -1;
    bytes += n;
    size -= (size_t)n;
  }
  return 0;
}

/* Answers the connection's requests until it ends or standard input closes. */
static void serve(int fd, const char* reply, size_t replySize)
{
  char buffer[65536];
  long depth = 0;
  struct pollfd watch[2] = {{fd, POLLIN, 0}, {0, POLLIN, 0}};
  for (;;) {
    if (poll(watch, 2, -1) < 0 && errno != EINTR)
      return;
    if (watch[1].revents)
      exit(0);
    if (!watch[0].revents)
      continue;
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0)
      return;
    for (ssize_t i = 0; i < n; ++i) {
      if (buffer[i] == '{')
        ++depth;
      else if (buffer[i] == '}' && --depth == 0 && writeAll(fd, reply, replySize) != 0)
        return;
    }
  }
}

int main(int argc, char** argv)
{
  if (argc != 2) {
    fprintf(stderr, "usage: %s REPLY_FILE\n", argv[0]);
    return 2;
  }
  size_t replySize = 0;
  char* reply = readAll(argv[1], &replySize);
  if (!reply) {
    fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[1]);
    return 1;
  }
  const int listener = jxBenchListen();
  if (listener < 0)
    return 1;
  struct pollfd watch[2] = {{listener, POLLIN, 0}, {0, POLLIN, 0}};
  for (;;) {
    if (poll(watch, 2, -1) < 0 && errno != EINTR)
      return 1;
    if (watch[1].revents)
      return 0;
    if (!watch[0].revents)
      continue;
    int fd = accept(listener, NULL, NULL);
    if (fd < 0)
      continue;
    int one = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    serve(fd, reply, replySize);
    close(fd);
  }
}
