# zsh -f zsh_offers.zsh DIR SCRATCH LINE: what an interactive zsh, with the
# completion functions of DIR, offers when TAB is pressed at the end of LINE,
# one candidate a line. Its compadd is wrapped to print what it is given.
zmodload zsh/zpty
setup=$2/zsh_setup
cat >$setup <<'SETUP'
PROMPT=
autoload -Uz compinit
compinit -u -d $ZSH_OFFERS_SCRATCH/zcompdump
compadd() {
  if [[ ${@[1,(i)(-|--)]} == *-(O|A|D)\ * ]]; then builtin compadd "$@"; return; fi
  local -a hits
  builtin compadd -A hits "$@"
  local hit
  for hit in $hits; do print -r -- "<hit>$hit"; done
}
finish() { print -r -- "<end>" }
start() { comppostfuncs=(finish) }
compprefuncs=(start)
zstyle ':completion:*' list-prompt ''
bindkey '^I' complete-word
SETUP
zpty z zsh -f -i
zpty -w z "ZSH_OFFERS_SCRATCH=${(q)2}; fpath=(${(q)1} \$fpath); source ${(q)setup}"
zpty -n -w z "$3"$'\t'
while zpty -r z line; do
  [[ $line == *'<end>'* ]] && break
  [[ $line == *'<hit>'* ]] && print -r -- ${${line##*<hit>}%%$'\r'*}
done
zpty -d z
