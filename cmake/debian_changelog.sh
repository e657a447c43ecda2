#!/bin/sh
# Writes the Debian changelog of the package from CHANGELOG.md (Keep a
# Changelog): one entry per "## [version] - date" section, its "### Kind"
# headings as top-level items and their list items beneath them. The
# "## [Unreleased]" section is no release and is left out.
# CHANGELOG.md gives days only, while Debian wants each entry later than the
# one before: an entry is stamped at noon UTC of its day, less a minute for
# every newer release of the same day.
#   debian_changelog.sh CHANGELOG.md PACKAGE MAINTAINER
set -eu
changelog=$1
package=$2
maintainer=$3

awk -v package="$package" -v maintainer="$maintainer" '
function close_entry() {
    if (version != "") {
        same_day = date == newer_date ? same_day + 1 : 0
        newer_date = date
        cmd = "date -u -R -d \"" date " 12:00 UTC " same_day " minutes ago\""
        cmd | getline stamp
        close(cmd)
        printf "\n -- %s  %s\n", maintainer, stamp
    }
}
/^## \[Unreleased\]/ { close_entry(); skipping = 1; version = ""; next }
/^## \[/ {
    skipping = 0
    close_entry()
    if (version != "") printf "\n"
    version = $2
    gsub(/[][]/, "", version)
    date = $4
    printf "%s (%s) unstable; urgency=medium\n\n", package, version
    next
}
skipping { next }
/^### / { sub(/^### /, ""); printf "  * %s:\n", $0; next }
/^- /   { sub(/^- /, ""); printf "    - %s\n", $0; next }
/^  [^ ]/ && version != "" { sub(/^  /, ""); printf "      %s\n", $0; next }
END { close_entry() }
' "$changelog"
