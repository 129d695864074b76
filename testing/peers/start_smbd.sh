#!/usr/bin/env bash
# Runs smbd for the tests on 127.0.0.1:PORT with everything under ROOT (which must
# exist): configuration, pid, lock, state, cache and private folders, a private
# passdb with the one account USER (password from SMBD_TEST_PASSWORD), and the
# shares "public" (ROOT/public, writable) and "readonly" (ROOT/readonly).
# The account is mapped onto the system's "nobody"; the shares write as root.
# Runs smbd in the foreground in place of this script (exec), so the caller's
# process id is smbd's; SIGTERM stops it.
set -euo pipefail
root="$(cd "$1" && pwd)"
port="$2"
user="$3"
: "${SMBD_TEST_PASSWORD:?}"

smbd="$(command -v smbd || echo /usr/sbin/smbd)"
smbpasswd="$(command -v smbpasswd || echo /usr/bin/smbpasswd)"

mkdir -p "$root"/{run,lock,state,cache,private,ncalrpc,bind-dns,log,public,readonly}
conf="$root/smb.conf"
cat > "$conf" <<CONF
[global]
  server role = standalone server
  workgroup = TESTGROUP
  netbios name = WBTESTSERVER
  smb ports = $port
  interfaces = 127.0.0.1
  bind interfaces only = yes
  disable netbios = yes
  pid directory = $root/run
  lock directory = $root/lock
  state directory = $root/state
  cache directory = $root/cache
  private dir = $root/private
  ncalrpc dir = $root/ncalrpc
  binddns dir = $root/bind-dns
  log file = $root/log/smbd.%m
  max log size = 0
  log level = 1
  passdb backend = tdbsam:$root/private/passdb.tdb
  username map = $root/users.map
  map to guest = never
  load printers = no
  printing = bsd
  printcap name = /dev/null
  disable spoolss = yes
  server min protocol = SMB2

[public]
  path = $root/public
  read only = no
  force user = root

[readonly]
  path = $root/readonly
  read only = yes
  force user = root
CONF

echo "nobody = $user" > "$root/users.map"
printf '%s\n%s\n' "$SMBD_TEST_PASSWORD" "$SMBD_TEST_PASSWORD" | "$smbpasswd" -c "$conf" -s -a nobody >/dev/null
unset SMBD_TEST_PASSWORD

exec "$smbd" --foreground --no-process-group -s "$conf"
