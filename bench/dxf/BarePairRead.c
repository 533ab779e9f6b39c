/* The reference of bench_dxf: the least any reader of an ASCII DXF file
 * does, as a whole process. The file is read with one large read into one
 * buffer and split into its group-code and value pairs, each code parsed
 * (blanks before it, an optional minus, digits) and each value's line
 * found; the count of pairs and a sum over them are printed so that no
 * step can be left out.
 *
 *   bench_dxf_bare FILE
 */
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

int main(int argc, char** argv)
{
  if (argc != 2) {
    fprintf(stderr, "usage: %s FILE\n", argv[0]);
    return 2;
  }
  const int fd = open(argv[1], O_RDONLY | O_CLOEXEC);
  struct stat st;
  if (fd < 0 || fstat(fd, &st) != 0) {
    perror(argv[1]);
    return 1;
  }
  const size_t size = (size_t)st.st_size;
  char* data = malloc(size + 1);
  if (!data) {
    fprintf(stderr, "%s: out of memory\n", argv[0]);
    return 1;
  }
  size_t done = 0;
  while (done < size) {
    const ssize_t n = read(fd, data + done, size - done);
    if (n <= 0) {
      perror(argv[1]);
      return 1;
    }
    done += (size_t)n;
  }
  close(fd);

  const char* p = data;
  const char* const end = data + size;
  size_t pairs = 0;
  long long sum = 0;
  while (p < end) {
    const char* nl = memchr(p, '\n', (size_t)(end - p));
    if (!nl)
      break;
    const char* q = p;
    while (q < nl && *q == ' ')
      ++q;
    const int negative = q < nl && *q == '-';
    q += negative;
    int code = 0;
    while (q < nl && *q >= '0' && *q <= '9')
      code = code * 10 + (*q++ - '0');
    const char* value = nl + 1;
    const char* valueEnd = value < end ? memchr(value, '\n', (size_t)(end - value)) : NULL;
    if (!valueEnd)
      valueEnd = end;
    sum += (negative ? -code : code) + (valueEnd - value);
    ++pairs;
    p = valueEnd + 1;
  }
  printf("%zu pairs %lld\n", pairs, sum);
  free(data);
  return 0;
}
