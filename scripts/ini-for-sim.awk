# SPDX-License-Identifier: GPL-3.0-or-later
# Prints a Monitor.ini with [CommSettings] CommType=2, EAddress=127.0.0.1 and EPort=port (set with
# -v port=N): each of these keys keeps its place and its spelling, a missing one is added at the
# end of its section (and a missing section at the end of the file), sections and keys match
# without case, and every line keeps its line ending; added lines take that of the first line.
# Run it with LC_ALL=C, so that the bytes of a Latin-1 file pass unchanged.
function add_missing(   i) {
  for (i = 1; i <= 3; i++)
    if (!(lower[i] in done)) {
      printf "%s=%s%s\n", name[i], want[lower[i]], eol
      done[lower[i]] = 1
    }
}
BEGIN {
  split("CommType EAddress EPort", name, " ")
  for (i = 1; i <= 3; i++) lower[i] = tolower(name[i])
  want["commtype"] = "2"; want["eaddress"] = "127.0.0.1"; want["eport"] = port
}
NR == 1 { eol = /\r$/ ? "\r" : "" }
/^[[:space:]]*\[/ {
  if (sec == "commsettings") add_missing()
  sec = tolower($0); gsub(/[[:space:]\[\]\r]/, "", sec)
  if (sec == "commsettings") seen = 1
  print; next
}
sec == "commsettings" && index($0, "=") > 0 {
  k = substr($0, 1, index($0, "=") - 1); gsub(/[[:space:]]/, "", k); k = tolower(k)
  if ((k in want) && !(k in done)) {
    print substr($0, 1, index($0, "=")) want[k] (/\r$/ ? "\r" : ""); done[k] = 1; next
  }
}
{ print }
END {
  if (sec == "commsettings") add_missing()
  else if (!seen) { printf "[CommSettings]%s\n", eol; add_missing() }
}
