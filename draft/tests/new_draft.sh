# Sourced by GRXDRAFT's tmux tests, after tests/tmux_lib.sh: the answers of
# a new all-computer draft, from the contest question to the last "Is all
# this information correct".
# Usage: new_computer_draft NAME ORDER OWNERS REQUIREMENTS
new_computer_draft() {
  wait_for "CONTEST MODE"
  keys n
  wait_for "Enter a filename for this draft"
  text "$1"; keys Enter
  wait_for "(S/F/D)"
  keys "$2"
  wait_for "How many owners"
  text "$3"; keys Enter
  wait_for "How many owners are human"
  text 0; keys Enter
  wait_for "drafter's aid"
  keys n
  wait_for "Is all this information correct"
  keys y
  wait_for "Position Requirements"
  text "$4"; keys Enter
  wait_for "Is all this information correct"
  keys y
}
