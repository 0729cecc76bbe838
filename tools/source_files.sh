#!/usr/bin/env bash
# Prints the game's source files under ROOT (by default the tree this script
# is in), relative to it, each followed by a NUL, for xargs -0.
# In a git work tree whose top is ROOT: the files git knows or would add, as
# they are now on disk. Anywhere else, as in an unpacked release tarball, or
# with no git to ask: every file but .git and the build folders that
# .gitignore leaves out, build/ and build-*/ at the top.
# Usage: tools/source_files.sh [ROOT]
set -euo pipefail
root=$(cd "${1:-$(dirname "${BASH_SOURCE[0]}")/..}" && pwd -P)
cd "$root"

# Its own top, not merely inside one: a tarball unpacked within someone's
# home folder kept in git is not that repository's to list.
top=
if command -v git >/dev/null; then top=$(git rev-parse --show-toplevel 2>/dev/null || true); fi
if [[ $top == "$root" ]]; then
  # A file deleted but not yet from git's index is no longer a source.
  git ls-files -z --cached --others --exclude-standard --deduplicate |
    while IFS= read -r -d '' file; do
      if [[ -e $file || -L $file ]]; then printf '%s\0' "$file"; fi
    done
else
  find . \( -path ./.git -o -type d \( -path ./build -o -path './build-*' \) \) -prune \
    -o \( -type f -o -type l \) -printf '%P\0'
fi
