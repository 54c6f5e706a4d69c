#!/usr/bin/env bash
# The collection quorvane.velmora as ansible-test sanity checks a collection,
# on the copy that ansible-galaxy builds and installs. ansible-test runs its
# checks that need no Python package itself; the ones whose packages it would
# download into a virtual environment (which needs a network) run here on
# Debian's packages instead, as ansible-test runs them: validate-modules and
# runtime-metadata (python3-voluptuous), pep8 (python3-pycodestyle) and
# yamllint (yamllint). Left out: import and pylint, which need ansible-test's
# own pinned packages, and ansible-doc, which the fleet test runs.
#   usage: ansible_sanity_test.sh SOURCE_DIR PROJECT_VERSION
set -euo pipefail
source_dir=$(realpath "$1")
project_version=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/quorvane-sanity.XXXXXX")
trap 'rm -rf "$work"' EXIT
source "$source_dir/tests/cli/ansible_collection.sh"

command -v ansible-test >/dev/null || skip "ansible-test is not installed (Debian package ansible-core)"
"$ansible_python" -c 'import voluptuous' 2>/dev/null ||
  skip "python3-voluptuous is not installed, which validate-modules needs offline"
python_version=$("$ansible_python" -c 'import sys; print("%d.%d" % sys.version_info[:2])')
sanity=$("$ansible_python" -c 'import ansible_test, os; print(os.path.dirname(ansible_test.__file__))')/_util/controller/sanity
# ansible-test keeps its virtual environments under the home directory.
export HOME=$work/home

install_collection
cd "$collection"

# The collection carries the project's version (as three parts) and license.
IFS=. read -r major minor patch <<<"$project_version"
version=$major.${minor:-0}.${patch:-0}
manifest=$("$ansible_python" -c 'import json, sys; i = json.load(open(sys.argv[1]))["collection_info"]
print(i["version"], " ".join(i["license"]), i["namespace"] + "." + i["name"])' MANIFEST.json)
[[ $manifest == "$version GPL-3.0-or-later quorvane.velmora" ]] ||
  fail "the collection says '$manifest', the project is version $project_version under GPL-3.0-or-later"
grep -q '^requires_ansible: ' meta/runtime.yml || fail "meta/runtime.yml gives no requires_ansible"

status=0
# [--quiet] [--needs MODULE:PACKAGE] NAME COMMAND...: a check passes when its
# command succeeds and, with --quiet, prints nothing (those checks print only
# their findings). One whose Python module is missing is skipped, saying so.
check() {
  local quiet='' needs='' name out
  [[ $1 == --quiet ]] && { quiet=1; shift; }
  [[ $1 == --needs ]] && { needs=$2; shift 2; }
  name=$1
  shift
  if [[ -n $needs ]] && ! "$ansible_python" -c "import ${needs%%:*}" 2>/dev/null; then
    echo "skipped: $name (${needs#*:} is not installed)"
    return
  fi
  if out=$("$@" 2>&1) && [[ -z $quiet || -z $out ]]; then
    echo "passed: $name"
  else
    echo "$out"
    echo "failed: $name"
    status=1
  fi
}
# yamllint's wrapper prints its findings as JSON and succeeds regardless.
yaml_findings() { "$ansible_python" "$sanity/yamllint/yamllinter.py" "$@" |
  "$ansible_python" -c 'import json, sys; [print(m) for m in json.load(sys.stdin)["messages"]]'; }
modules=(plugins/modules/*.py)

check --needs venv:python3-venv "ansible-test sanity (its offline checks)" ansible-test sanity --python "$python_version" \
  --python-interpreter "$ansible_python" --color no \
  --skip-test ansible-doc --skip-test import --skip-test pep8 --skip-test pylint \
  --skip-test runtime-metadata --skip-test validate-modules --skip-test yamllint
check --quiet validate-modules "$ansible_python" "$sanity/validate-modules/validate.py" --format plain --arg-spec \
  --collection ansible_collections/quorvane/velmora --collection-version "$version" "${modules[@]}"
check --quiet runtime-metadata "$ansible_python" "$sanity/code-smell/runtime-metadata.py" meta/runtime.yml
check --quiet --needs pycodestyle:python3-pycodestyle pep8 "$ansible_python" -m pycodestyle --max-line-length 160 --config /dev/null \
  --ignore "$(paste -sd, "$sanity/pep8/current-ignore.txt")" "${modules[@]}" plugins/module_utils/*.py
check --quiet --needs yamllint:yamllint yamllint yaml_findings meta/runtime.yml "${modules[@]}"
[[ $status == 0 ]] || fail "the collection does not pass its sanity checks"
echo "PASSED: quorvane.velmora $version built, installed and sanity-checked"
