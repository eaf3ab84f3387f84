# Sourced first by each step of the package check, with the step's arguments: fails loudly
# (scripts/strict.sh), works from the repository's root, and sets work (the scratch folder
# the driver shares among the steps), version and id.
source "$(dirname "${BASH_SOURCE[0]}")/../strict.sh"
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
source scripts/deps.sh
work=${1:?needs the scratch folder of the package check}
version=$(release_version)
id=$(app_id)
