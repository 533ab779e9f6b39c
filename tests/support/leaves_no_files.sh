#!/bin/sh
# Runs test programs with HOME, the XDG configuration, data and cache folders
# and TMPDIR naming empty folders of its own (and no runtime folder) and
# fails, naming each file, when anything is left in them afterwards, or when
# a program fails. Arguments: the programs, each followed by its own
# options (those that start with "-").
set -u
# Options such as --gtest_filter=Suite.* are no file patterns.
set -f
if [ $# -eq 0 ]; then
  echo "usage: $0 program [option ...] [program [option ...] ...]" >&2
  exit 2
fi
work=$(mktemp -d "${TMPDIR:-/tmp}/jxl-XXXXXX") || exit 2
# Open to others: runs as the test user make their folders below it too.
chmod 755 "$work"
trap 'rm -rf "$work"' EXIT
for folder in home config data cache tmp; do
  mkdir "$work/$folder" || exit 2
done
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache"
export TMPDIR="$work/tmp"
unset XDG_RUNTIME_DIR

failed=0
# Runs the program gathered so far with its options.
run() {
  [ $# -eq 0 ] && return
  "$@" >"$work/output" 2>&1
  status=$?
  IFS=' '
  if [ $status -ne 0 ]; then
    echo "$* ended with status $status:"
    tail -n 40 "$work/output"
    failed=1
  fi
}

# Splits the arguments into runs: a program, then the options after it.
set -- "$@" ""
program=""
options=""
for arg; do
  case "$arg" in
    -*) options="$options
$arg" ;;
    *)
      if [ -n "$program" ]; then
        # One option a line: options may hold spaces, never line breaks.
        old_ifs=$IFS
        IFS='
'
        run "$program" $options
        IFS=$old_ifs
      fi
      program="$arg"
      options="" ;;
  esac
done

left=$(cd "$work" && find home config data cache tmp -mindepth 1 | sort)
if [ -n "$left" ]; then
  echo "The test programs left files in the user's folders (HOME, XDG_CONFIG_HOME, XDG_DATA_HOME, XDG_CACHE_HOME) or TMPDIR:"
  echo "$left"
  failed=1
fi
[ $failed -eq 0 ] && echo "Nothing was left in the user's folders or TMPDIR."
exit $failed
