#!/usr/bin/env bash
# The collection quorvane.velmora end to end: built and installed into a
# private collections path, its modules run by their full names from the
# example playbook and from playbooks of this test against three
# workstations, two on this machine and one reached over SSH (an sshd of the
# test's own on a loopback port, with throwaway keys), each workstation its
# own directory with its own VELMORAW.INI. The module file of
# ansible/library keeps working for playbooks that name it.
#   usage: ansible_fleet_test.sh SOURCE_DIR QUORVANE_SETTINGS
set -euo pipefail
source_dir=$(realpath "$1")
tool=$(realpath "$2")
work=$(mktemp -d "${TMPDIR:-/tmp}/quorvane-fleet.XXXXXX")
sshd_pid=
cleanup() {
  [[ -n $sshd_pid ]] && kill "$sshd_pid" 2>/dev/null && wait "$sshd_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
source "$source_dir/tests/cli/ansible_collection.sh"

command -v ansible-playbook >/dev/null || skip "ansible-playbook is not installed (Debian package ansible-core)"
[[ -x /usr/sbin/sshd ]] || skip "sshd is not installed (Debian package openssh-server)"
command -v ssh >/dev/null || skip "ssh is not installed (Debian package openssh-client)"

# Throwaway keys for the server and the client.
ssh-keygen -q -t ed25519 -N '' -f "$work/host_key"
ssh-keygen -q -t ed25519 -N '' -f "$work/client_key"
cp "$work/client_key.pub" "$work/authorized_keys"
# The privilege separation directory sshd insists on.
[[ $(id -u) -eq 0 ]] && mkdir -p /run/sshd
# sshd on a free loopback port, ready once it says it listens there. Another
# program may take the port between its pick and sshd's bind: sshd then
# ends, and another port is picked.
start_sshd() {
  local try
  for try in 1 2 3 4 5; do
    port=$("$ansible_python" -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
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
    /usr/sbin/sshd -D -e -f "$work/sshd_config" 2>"$work/sshd.log" &
    sshd_pid=$!
    for _ in $(seq 300); do
      grep -qF "Server listening on 127.0.0.1 port $port." "$work/sshd.log" && return 0
      kill -0 "$sshd_pid" 2>/dev/null || break
      sleep 0.1
    done
    kill "$sshd_pid" 2>/dev/null || true
    wait "$sshd_pid" 2>/dev/null || true
    sshd_pid=
    echo "sshd did not listen on port $port (try $try):"
    cat "$work/sshd.log"
  done
  fail "sshd did not start"
}
start_sshd

# Three workstations, each with a file of its own; ws03 over SSH.
workstations=(ws01 ws02 ws03)
inventory=$work/inventory.ini
echo "[workstations]" >"$inventory"
for ws in "${workstations[@]}"; do
  mkdir "$work/$ws"
  printf '; %s\r\n[Integration]\r\nAutoLoad=NO\r\n[PWWIN 6.0]\r\nCompareRite=C:\\CR.EXE\r\n[AppTable]\r\nRETIRED=RT\r\nWORD=WD,%%FO,CALLER\r\n' \
    "$ws" >"$work/$ws/VELMORAW.INI"
  connection=local
  [[ $ws == ws03 ]] && connection=ssh
  echo "$ws ansible_connection=$connection ansible_host=127.0.0.1 velmora_ini=$work/$ws/VELMORAW.INI" >>"$inventory"
done
cat >>"$inventory" <<INVENTORY
[workstations:vars]
ansible_port=$port
ansible_user=$(id -un)
ansible_ssh_private_key_file=$work/client_key
ansible_ssh_common_args=-o StrictHostKeyChecking=no -o UserKnownHostsFile=/dev/null
ansible_python_interpreter=$ansible_python
quorvane_settings_executable=$tool
INVENTORY
export ANSIBLE_HOST_KEY_CHECKING=False

install_collection
# The example playbook, run with the installed collection only.
mkdir "$work/playbooks"
cp "$source_dir/ansible/site.yml" "$work/playbooks/"
playbook() { local book=$1; shift; ansible-playbook -i "$inventory" "$work/playbooks/$book" "$@"; }
# A playbook of this test: one play on every workstation with the tasks given.
write_playbook() {
  { printf -- '- hosts: workstations\n  gather_facts: false\n  vars:\n'
    printf '    ini: "{{ velmora_ini }}"\n    tool: "{{ quorvane_settings_executable }}"\n  tasks:\n'
    cat; } >"$work/playbooks/$1"
}
snapshot() { for ws in "${workstations[@]}"; do cat "$work/$ws/VELMORAW.INI"; done | sha256sum; }
stamps() { stat -c '%i %Y.%y' "$work"/ws0?/VELMORAW.INI; }
# How many hosts a run reached, changed and failed, from its recap.
recap() {
  awk '/^PLAY RECAP/ { recap = 1; next }
       recap && /changed=/ { hosts++
                             for (i = 1; i <= NF; i++) { split($i, kv, "=");
                                                         if (kv[1] == "changed" && kv[2] > 0) changed++;
                                                         if ((kv[1] == "failed" || kv[1] == "unreachable") && kv[2] > 0) failed++ } }
       END { print hosts + 0, changed + 0, failed + 0 }' "$1"
}
# BOOK CHANGED [OPTIONS]: the run succeeds on every host and changes CHANGED of them.
expect_run() {
  local book=$1 want=$2
  shift 2
  playbook "$book" "$@" >"$work/run.out" 2>&1 || { cat "$work/run.out"; fail "$book $* failed"; }
  [[ $(recap "$work/run.out") == "3 $want 0" ]] ||
    { cat "$work/run.out"; fail "$book $* did not change $want of the three hosts"; }
}
# BOOK WORDS [OPTIONS]: the run fails on every host, saying WORDS, and leaves every file.
expect_refused() {
  local book=$1 words=$2 before
  shift 2
  before=$(snapshot)
  if playbook "$book" "$@" >"$work/refused.out" 2>&1; then cat "$work/refused.out"; fail "$book $* did not fail"; fi
  [[ $(grep -c "^fatal: .*$words" "$work/refused.out") == 3 ]] ||
    { cat "$work/refused.out"; fail "$book $* did not fail on every host saying $words"; }
  [[ $(snapshot) == "$before" ]] || fail "$book $* changed a file"
}

# Both modules document themselves to ansible-doc by their full names.
for module in settings settings_info; do
  ansible-doc "quorvane.velmora.$module" >"$work/doc.out" 2>&1 ||
    { cat "$work/doc.out"; fail "ansible-doc cannot read quorvane.velmora.$module"; }
  grep -q "$collection/plugins/modules/$module.py" "$work/doc.out" || fail "ansible-doc does not read the installed $module"
done
ansible-doc quorvane.velmora.settings >"$work/doc.out"
for word in path settings unset other_settings other_unset apps apps_exclusive create executable backup backup_file \
  check_mode diff_mode; do
  grep -q "$word" "$work/doc.out" || fail "ansible-doc shows no $word"
done

# --check --diff shows the change from the text before and after, and writes nothing.
before=$(snapshot)
playbook site.yml --check --diff >"$work/check.out" 2>&1 || { cat "$work/check.out"; fail "the check run failed"; }
grep -q '^+AutoLoad=YES' "$work/check.out" || { cat "$work/check.out"; fail "the check run shows no diff"; }
grep -q '^-RETIRED=RT' "$work/check.out" || { cat "$work/check.out"; fail "the diff lacks the removed entry"; }
[[ $(snapshot) == "$before" ]] || fail "the check run wrote a file"
write_playbook diff.yml <<'PLAYBOOK'
    - ansible.builtin.slurp: { src: "{{ ini }}" }
      register: file
    - quorvane.velmora.settings:
        path: "{{ ini }}"
        executable: "{{ tool }}"
        settings: { Integration/AutoLoad: "YES" }
      check_mode: true
      diff: true
      register: result
    - ansible.builtin.assert:
        that:
          - result.changed
          - result.diff.before == file.content | b64decode
          - result.diff.after == file.content | b64decode | replace('AutoLoad=NO', 'AutoLoad=YES')
          - result.diff.before_header == ini and result.diff.after_header == ini
PLAYBOOK
expect_run diff.yml 3
[[ $(snapshot) == "$before" ]] || fail "the check run wrote a file"

# The first run changes all three; the second none.
expect_run site.yml 3
for ws in "${workstations[@]}"; do
  expected=$(printf '; %s\r\n[Integration]\r\nAutoLoad=YES\r\nOpenButtons=-1\r\n[PWWIN 6.0]\r\n[AppTable]\r\nWORD=WD,%%FO,CALLER\r\nCALC=CL,%%FO,PROFILE\r\n[MS Word]\r\nHeader/Footer=FOOTER\r\n' "$ws")
  [[ $(cat "$work/$ws/VELMORAW.INI") == "$expected" ]] || { cat -A "$work/$ws/VELMORAW.INI"; fail "$ws holds the wrong settings"; }
done
after=$(stamps)
expect_run site.yml 0
[[ $(stamps) == "$after" ]] || fail "the second run rewrote a file"

# settings_info reports what applies, what the file holds, the table and the
# warnings, in check mode as well, and writes nothing.
write_playbook info.yml <<'PLAYBOOK'
    - quorvane.velmora.settings_info:
        path: "{{ ini }}"
        executable: "{{ tool }}"
      check_mode: true
      register: velmora
    - ansible.builtin.assert:
        that:
          - not velmora.changed
          - velmora.file == ini
          - velmora.settings | length == 27
          - velmora.settings['Integration/AutoLoad'] == 'YES'
          - velmora.settings['MS Word/Header/Footer'] == 'FOOTER'
          - velmora.settings['PWWIN 6.0/CompareRite'] == ''
          - velmora.settings['Integration/NewButtons'] == '-1'
          - "velmora.stored == {'Integration/AutoLoad': 'YES', 'Integration/OpenButtons': '-1',
                                'MS Word/Header/Footer': 'FOOTER'}"
          - "velmora.apps == [{'name': 'CALC', 'code': 'CL', 'keys': '%FO', 'action': 'profile'},
                              {'name': 'WORD', 'code': 'WD', 'keys': '%FO', 'action': 'caller'}]"
          - velmora.load_warnings == []
PLAYBOOK
expect_run info.yml 0
expect_run info.yml 0 --check
[[ $(stamps) == "$after" ]] || fail "settings_info wrote a file"

# A null value, as YAML reads a key with nothing after it, fails the task
# naming the key; so does a refused value. Every file stays byte for byte.
write_playbook null.yml <<'PLAYBOOK'
    - quorvane.velmora.settings:
        path: "{{ ini }}"
        executable: "{{ tool }}"
        settings:
          Integration/AutoLoad: "NO"
          "PW Integration/FileNew":
PLAYBOOK
expect_refused null.yml 'setting \\"PW Integration/FileNew\\" has no value'
expect_refused site.yml 'Integration/AutoLoad: maybe refused' -e velmora_autoload=maybe

# apps_exclusive leaves the table with the listed entries only.
write_playbook exclusive.yml <<'PLAYBOOK'
    - quorvane.velmora.settings:
        path: "{{ ini }}"
        executable: "{{ tool }}"
        apps:
          - { name: calc, code: CL, action: profile }
        apps_exclusive: true
      diff: true
PLAYBOOK
expect_run exclusive.yml 3
grep -q '^-WORD=WD,%FO,CALLER' "$work/run.out" || { cat "$work/run.out"; fail "the diff lacks the entry removed"; }
for ws in "${workstations[@]}"; do
  [[ $("$tool" -f "$work/$ws/VELMORAW.INI" app list) == $'CALC\tCL\t%FO\tPROFILE' ]] ||
    fail "$ws's table holds more than the listed entry"
done
expect_run exclusive.yml 0

# Keys the editor does not own, in their own option: written on the first
# run, each workstation its own, nothing on the second; settings_info reads them back.
write_playbook other.yml <<'PLAYBOOK'
    - quorvane.velmora.settings:
        path: "{{ ini }}"
        executable: "{{ tool }}"
        settings: { Integration/AutoLoad: "YES" }
        other_settings:
          Velmora/Server: "{{ inventory_hostname }}-dms"
          "Velmora/Library Path": 'C:\VELMORA\LIB'
      diff: true
    - quorvane.velmora.settings_info:
        path: "{{ ini }}"
        executable: "{{ tool }}"
      register: velmora
    - ansible.builtin.assert:
        that:
          - "velmora.other_settings == {'Velmora/Server': inventory_hostname ~ '-dms',
                                        'Velmora/Library Path': 'C:\\VELMORA\\LIB'}"
PLAYBOOK
expect_run other.yml 3
grep -q '^+Server=ws03-dms' "$work/run.out" || { cat "$work/run.out"; fail "the diff lacks the other key"; }
[[ $(tail -n 3 "$work/ws03/VELMORAW.INI") == $'[Velmora]\r\nServer=ws03-dms\r\nLibrary Path=C:\\VELMORA\\LIB\r' ]] ||
  { cat -A "$work/ws03/VELMORAW.INI"; fail "ws03 lacks its other keys"; }
expect_run other.yml 0

# A backup is kept before a change, and its path returned.
playbook site.yml -e velmora_autoload=NO -e velmora_backup=true -v >"$work/backup.out" 2>&1 ||
  { cat "$work/backup.out"; fail "the backup run failed"; }
for ws in "${workstations[@]}"; do
  backups=("$work/$ws"/VELMORAW.INI.*~)
  [[ -f ${backups[0]} ]] || fail "$ws kept no backup"
  grep -q 'AutoLoad=YES' "${backups[0]}" || fail "$ws's backup is not the file before the change"
done
grep -q '"backup_file"' "$work/backup.out" || fail "backup_file is not returned"

# A playbook that names the module of ansible/library runs the collection's code.
write_playbook legacy.yml <<'PLAYBOOK'
    - quorvane_settings:
        path: "{{ ini }}"
        executable: "{{ tool }}"
        settings: { Integration/AutoLoad: "YES" }
PLAYBOOK
ANSIBLE_LIBRARY=$source_dir/ansible/library expect_run legacy.yml 3
ansible-doc -M "$source_dir/ansible/library" quorvane_settings >"$work/doc.out" 2>&1 ||
  { cat "$work/doc.out"; fail "ansible-doc cannot read the module of ansible/library"; }
echo "PASSED: quorvane.velmora installed, three workstations (one over SSH): check and diff, changed 3 then 0, settings_info, a null and a bad value refused, apps_exclusive, other keys, backups, the library module"
