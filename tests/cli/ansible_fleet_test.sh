#!/usr/bin/env bash
# The Ansible module end to end: ansible-playbook runs the example playbook
# against three workstations reached over SSH on this machine (an sshd of the
# test's own on a loopback port, with throwaway keys), each workstation its
# own directory with its own VELMORAW.INI.
#   usage: ansible_fleet_test.sh SOURCE_DIR QUORVANE_SETTINGS
set -euo pipefail
source_dir=$1
tool=$(realpath "$2")
skip() { echo "SKIPPED: $*"; exit 77; }
# Nothing compiled is left beside the module in the source tree.
export PYTHONDONTWRITEBYTECODE=1

command -v ansible-playbook >/dev/null || skip "ansible-playbook is not installed (Debian package ansible-core)"
[[ -x /usr/sbin/sshd ]] || skip "sshd is not installed (Debian package openssh-server)"
command -v ssh >/dev/null || skip "ssh is not installed (Debian package openssh-client)"

work=$(mktemp -d "${TMPDIR:-/tmp}/quorvane-fleet.XXXXXX")
sshd_pid=
cleanup() {
  [[ -n $sshd_pid ]] && kill "$sshd_pid" 2>/dev/null && wait "$sshd_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# Throwaway keys for the server and the client.
ssh-keygen -q -t ed25519 -N '' -f "$work/host_key"
ssh-keygen -q -t ed25519 -N '' -f "$work/client_key"
cp "$work/client_key.pub" "$work/authorized_keys"
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
cat >"$work/sshd_config" <<CONFIG
ListenAddress 127.0.0.1
Port $port
HostKey $work/host_key
AuthorizedKeysFile $work/authorized_keys
PidFile $work/sshd.pid
StrictModes no
UsePAM no
PasswordAuthentication no
KbdInteractiveAuthentication no
PermitRootLogin prohibit-password
Subsystem sftp /usr/lib/openssh/sftp-server
CONFIG
# The privilege separation directory sshd insists on.
[[ $(id -u) -eq 0 ]] && mkdir -p /run/sshd
/usr/sbin/sshd -D -e -f "$work/sshd_config" 2>"$work/sshd.log" &
sshd_pid=$!
for _ in $(seq 100); do
  (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && break
  kill -0 "$sshd_pid" 2>/dev/null || { cat "$work/sshd.log"; echo "FAILED: sshd did not start"; exit 1; }
  sleep 0.1
done

# Three workstations, each with a file of its own.
inventory=$work/inventory.ini
echo "[workstations]" >"$inventory"
for ws in ws01 ws02 ws03; do
  mkdir "$work/$ws"
  printf '; %s\r\n[Integration]\r\nAutoLoad=NO\r\n[PWWIN 6.0]\r\nCompareRite=C:\\CR.EXE\r\n[AppTable]\r\nRETIRED=RT\r\nWORD=WD,%%FO,CALLER\r\n' \
    "$ws" >"$work/$ws/VELMORAW.INI"
  echo "$ws ansible_host=127.0.0.1 velmora_ini=$work/$ws/VELMORAW.INI" >>"$inventory"
done
cat >>"$inventory" <<INVENTORY
[workstations:vars]
ansible_port=$port
ansible_user=$(id -un)
ansible_ssh_private_key_file=$work/client_key
ansible_ssh_common_args=-o StrictHostKeyChecking=no -o UserKnownHostsFile=/dev/null
ansible_python_interpreter=/usr/bin/python3
quorvane_settings_executable=$tool
INVENTORY

export ANSIBLE_LOCAL_TEMP=$work/ansible-local ANSIBLE_REMOTE_TEMP=$work/ansible-remote
export ANSIBLE_HOST_KEY_CHECKING=False ANSIBLE_NOCOLOR=1 ANSIBLE_RETRY_FILES_ENABLED=False
playbook() { ansible-playbook -i "$inventory" "$source_dir/ansible/site.yml" "$@"; }
snapshot() { for ws in ws01 ws02 ws03; do cat "$work/$ws/VELMORAW.INI"; done | sha256sum; }
# How many hosts a run changed and how many failed, from its recap.
changed_hosts() {
  awk '/^PLAY RECAP/ { recap = 1; next }
       recap && /changed=/ { for (i = 1; i <= NF; i++) { split($i, kv, "=");
                                                          if (kv[1] == "changed" && kv[2] > 0) changed++;
                                                          if ((kv[1] == "failed" || kv[1] == "unreachable") && kv[2] > 0) failed++ } }
       END { print changed + 0, failed + 0 }'
}
fail() { echo "FAILED: $*"; exit 1; }

# The module documents itself to ansible-doc: every option, check and diff mode.
ansible-doc -M "$source_dir/ansible/library" quorvane_settings >"$work/doc.out" 2>&1 || { cat "$work/doc.out"; fail "ansible-doc cannot read the module"; }
for word in path settings unset apps executable backup backup_file check_mode diff_mode; do
  grep -q "$word" "$work/doc.out" || fail "ansible-doc shows no $word"
done

# --check --diff shows the change and writes nothing.
before=$(snapshot)
playbook --check --diff >"$work/check.out" 2>&1 || { cat "$work/check.out"; fail "the check run failed"; }
grep -q '^+AutoLoad=YES' "$work/check.out" || { cat "$work/check.out"; fail "the check run shows no diff"; }
grep -q '^-RETIRED=RT' "$work/check.out" || { cat "$work/check.out"; fail "the diff lacks the removed entry"; }
[[ $(snapshot) == "$before" ]] || fail "the check run wrote a file"

# The first run changes all three; the second none.
read -r changed failed < <(playbook | tee -a "$work/runs.out" | changed_hosts)
[[ $changed == 3 && $failed == 0 ]] || fail "the first run changed $changed hosts, $failed failed"
for ws in ws01 ws02 ws03; do
  expected=$(printf '; %s\r\n[Integration]\r\nAutoLoad=YES\r\nOpenButtons=-1\r\n[PWWIN 6.0]\r\n[AppTable]\r\nWORD=WD,%%FO,CALLER\r\nCALC=CL,%%FO,PROFILE\r\n[MS Word]\r\nHeader/Footer=FOOTER\r\n' "$ws")
  [[ $(cat "$work/$ws/VELMORAW.INI") == "$expected" ]] || { cat -A "$work/$ws/VELMORAW.INI"; fail "$ws holds the wrong settings"; }
done
after=$(snapshot)
stamps=$(stat -c '%i %Y.%y' "$work"/ws0?/VELMORAW.INI)
read -r changed failed < <(playbook | tee -a "$work/runs.out" | changed_hosts)
[[ $changed == 0 && $failed == 0 ]] || fail "the second run changed $changed hosts, $failed failed"
[[ $(stat -c '%i %Y.%y' "$work"/ws0?/VELMORAW.INI) == "$stamps" ]] || fail "the second run rewrote a file"

# A bad value fails the task with the tool's message and leaves every file as it was.
if playbook -e velmora_autoload=maybe >"$work/bad.out" 2>&1; then fail "a bad value did not fail the run"; fi
grep -q 'Integration/AutoLoad: maybe refused' "$work/bad.out" || { cat "$work/bad.out"; fail "the tool's message is not shown"; }
[[ $(snapshot) == "$after" ]] || fail "a failed run changed a file"

# A backup is kept before a change, and its path returned.
playbook -e velmora_autoload=NO -e velmora_backup=true -v >"$work/backup.out" 2>&1 || { cat "$work/backup.out"; fail "the backup run failed"; }
for ws in ws01 ws02 ws03; do
  backups=("$work/$ws"/VELMORAW.INI.*~)
  [[ -f ${backups[0]} ]] || fail "$ws kept no backup"
  grep -q 'AutoLoad=YES' "${backups[0]}" || fail "$ws's backup is not the file before the change"
done
grep -q '"backup_file"' "$work/backup.out" || fail "backup_file is not returned"
echo "PASSED: three workstations over SSH: check and diff, changed 3, then 0, a bad value refused, backups kept"
