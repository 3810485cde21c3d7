#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the release history's other forms from CHANGELOG.md; run by the build.
#   release-notes.py debian CHANGELOG VERSION REVISION MAINTAINER OUT
#       the Debian changelog of the package (uncompressed)
#   release-notes.py fill CHANGELOG VERSION TEMPLATE OUT
#       TEMPLATE with @VERSION@, @DATE@ (of the newest release) and
#       @RELEASES@ (the metainfo's <release> elements) filled in
"""Reads CHANGELOG.md: a heading "## VERSION – YYYY-MM-DD" per release,
newest first, each followed by a list of "- " items whose further lines are
indented. Fails when the newest release is not the project's version, so the
version has one home and the history cannot fall behind it."""

import datetime
import email.utils
import re
import sys
import textwrap
from xml.sax.saxutils import escape

HEADING = re.compile(r"^## (\d+\.\d+\.\d+) [–-] (\d{4}-\d\d-\d\d)\s*$")


def read_changelog(path):
    releases = []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            heading = HEADING.match(line)
            if heading:
                date = datetime.date.fromisoformat(heading.group(2))
                releases.append({"version": heading.group(1), "date": date, "items": []})
            elif line.startswith("## "):
                raise SystemExit(f"{path}:{number}: a release heading must read '## X.Y.Z – YYYY-MM-DD'")
            elif releases and line.startswith("- "):
                releases[-1]["items"].append(line[2:].strip())
            elif releases and line.startswith("  ") and line.strip() and releases[-1]["items"]:
                releases[-1]["items"][-1] += " " + line.strip()
            elif releases and line.strip():
                raise SystemExit(f"{path}:{number}: only '- ' items belong under a release")
    for release in releases:
        if not release["items"]:
            raise SystemExit(f"{path}: release {release['version']} lists nothing")
    return releases


def checked(path, version):
    releases = read_changelog(path)
    if not releases or releases[0]["version"] != version:
        newest = releases[0]["version"] if releases else "none"
        raise SystemExit(f"{path}: the newest release is {newest}, the project's version is {version}: "
                         "add an entry for it")
    return releases


def plain(text):
    return text.replace("`", "")


def debian(releases, revision, maintainer):
    entries = []
    for release in releases:
        # Noon UTC: the day stays the same in every time zone it is read in.
        when = datetime.datetime.combine(release["date"], datetime.time(12), datetime.timezone.utc)
        items = "\n".join(textwrap.fill(plain(item), width=78, initial_indent="  * ", subsequent_indent="    ")
                          for item in release["items"])
        entries.append(f"tarvel ({release['version']}-{revision}) unstable; urgency=medium\n\n{items}\n\n"
                       f" -- {maintainer}  {email.utils.format_datetime(when)}\n")
    return "\n".join(entries)


def metainfo_releases(releases):
    out = []
    for release in releases:
        out.append(f'    <release version="{release["version"]}" date="{release["date"].isoformat()}">')
        out.append("      <description>")
        out.append("        <ul>")
        out.extend(f"          <li>{escape(plain(item))}</li>" for item in release["items"])
        out.append("        </ul>")
        out.append("      </description>")
        out.append("    </release>")
    return "\n".join(out)


def main(argv):
    if len(argv) == 7 and argv[1] == "debian":
        _, _, changelog, version, revision, maintainer, out = argv
        text = debian(checked(changelog, version), revision, maintainer)
    elif len(argv) == 6 and argv[1] == "fill":
        _, _, changelog, version, template, out = argv
        releases = checked(changelog, version)
        with open(template, encoding="utf-8") as f:
            text = f.read()
        text = (text.replace("@VERSION@", version)
                    .replace("@DATE@", releases[0]["date"].isoformat())
                    .replace("@RELEASES@", metainfo_releases(releases)))
    else:
        raise SystemExit(__doc__ if len(argv) < 2 else "usage: see the comment at the top of release-notes.py")
    with open(out, "w", encoding="utf-8") as f:
        f.write(text)


if __name__ == "__main__":
    main(sys.argv)
