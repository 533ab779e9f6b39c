/* What the bare C references share: a listening socket on 127.0.0.1 at a
 * port of the system's choice, printed on standard output for the
 * benchmark that started the reference. */
#ifndef JX_BENCH_LISTEN_H
#define JX_BENCH_LISTEN_H

#include <arpa/inet.h>
#include <netinet/in.h>
#include <stdio.h>
#include <string.h>
#include <sys/socket.h>

/* The listening socket, its port printed; -1 (and said) when there is none. */
static inline int jxBenchListen(void)
{
  int listener = socket(AF_INET, SOCK_STREAM, 0);
  struct sockaddr_in addr;
  memset(&addr, 0, sizeof addr);
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof addr;
  if (listener < 0 || bind(listener, (struct sockaddr*)&addr, sizeof addr) != 0 || listen(listener, 16) != 0
      || getsockname(listener, (struct sockaddr*)&addr, &length) != 0) {
    perror("listen");
    return -1;
  }
  printf("%u\n", (unsigned)ntohs(addr.sin_port));
  fflush(stdout);
  return listener;
}

#endif
