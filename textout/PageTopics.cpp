/*
 * Groups rows given in rank order into topics and splits each topic into parts. FindTopics numbers
 * every stem through NumberedKeys and weighs each row by RankWeight. It sets aside comparison rows
 * and rows with no words, then gathers rows with identical keys into word sets (SetsOf).
 * ClusterSets files each set under the heaviest smaller set whose words it holds. Namer picks the
 * row that names each topic, and FindParts runs the same set-and-cluster steps again inside each
 * topic to find its parts.
 */
#include "textout/PageTopics.h"

#include "analysis/Analyzer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace textout {

namespace {

// A key as numbers: each stem once, sorted. Stems are numbered in their own order, so a
// key sorts, and holds another, as its stems do.
using Key = std::vector<int>;

struct KeyHash {
    // FNV-1a style mixing with its 64-bit offset and prime, one step per whole stem number rather
    // than per byte; equal keys hash alike because keys are sorted and free of repeats.
    std::size_t operator()(const Key& key) const noexcept {
        std::uint64_t hash = 14695981039346656037ull;
        for (const int stem : key) {
            hash ^= static_cast<std::uint32_t>(stem);
            hash *= 1099511628211ull;
        }
        return static_cast<std::size_t>(hash);
    }
};

// The rows' keys as numbers, and the stems by number.
struct NumberedKeys {
    std::vector<Key> keys;
    QStringList stems;

    explicit NumberedKeys(const QList<TopicRow>& rows) {
        // Stems that analysis::WordEqual treats as equal share one entry, and the first spelling
        // seen is kept; the 0 is a placeholder until the stems are sorted.
        std::unordered_map<QString, int, analysis::WordHash, analysis::WordEqual> numbers;
        for (const TopicRow& row : rows) {
            for (const QString& stem : row.key) {
                if (numbers.try_emplace(stem, 0).second)
                    stems.append(stem);
            }
        }
        // Numbering after sorting makes number order follow stem order, so a sorted Key lists its
        // words in stem order and Words returns them sorted.
        stems.sort();
        for (qsizetype i = 0; i < stems.size(); ++i)
            numbers.find(stems[i])->second = static_cast<int>(i);
        keys.reserve(static_cast<std::size_t>(rows.size()));
        for (const TopicRow& row : rows) {
            Key& key = keys.emplace_back();
            key.reserve(static_cast<std::size_t>(row.key.size()));
            for (const QString& stem : row.key)
                key.push_back(numbers.find(stem)->second);
            // Sorting then erasing duplicates gives the Key invariant: stems b, a, b with a=0 and
            // b=1 become {1,0,1} and then {0,1}.
            std::sort(key.begin(), key.end());
            key.erase(std::unique(key.begin(), key.end()), key.end());
        }
    }

    QStringList Words(const Key& key) const {
        QStringList words;
        words.reserve(static_cast<qsizetype>(key.size()));
        for (const int stem : key)
            words.append(stems[stem]);
        return words;
    }
};

// Whether the larger key holds every word of the smaller one, and more.
bool HoldsAllOf(const Key& larger, const Key& smaller) {
    // Strictly more words: an equal key is never "held", and std::includes needs both keys sorted,
    // which NumberedKeys guarantees.
    return smaller.size() < larger.size() &&
           std::includes(larger.cbegin(), larger.cend(), smaller.cbegin(), smaller.cend());
}

// The rows of one key.
struct WordSet {
    Key key;
    QList<int> rows;
    double weight = 0;
};

// Word sets under the heaviest smaller set they hold all words of; the first member of a
// cluster is its root.
struct Cluster {
    std::vector<int> members;
    double weight = 0;
};

std::vector<Cluster> ClusterSets(const std::vector<WordSet>& sets) {
    std::vector<int> order(sets.size());
    for (std::size_t i = 0; i < sets.size(); ++i)
        order[i] = static_cast<int>(i);
    // Shorter keys come first, so every set a key could hold is already a root or a member when
    // that key arrives; ties go to the heavier set, then to the earlier row, so the order is
    // total.
    std::sort(order.begin(), order.end(), [&sets](int a, int b) {
        const WordSet& x = sets[static_cast<std::size_t>(a)];
        const WordSet& y = sets[static_cast<std::size_t>(b)];
        if (x.key.size() != y.key.size())
            return x.key.size() < y.key.size();
        if (x.weight != y.weight)
            return x.weight > y.weight;
        return x.rows.front() < y.rows.front();
    });
    std::vector<Cluster> clusters;
    // A root's words are all in a set that holds it, its first word too: only the roots
    // filed under one of the set's words are candidates.
    std::unordered_map<int, std::vector<std::size_t>> rootsByFirstWord;
    for (const int index : order) {
        const WordSet& set = sets[static_cast<std::size_t>(index)];
        std::size_t under = clusters.size();
        // Only roots are candidates, never other members. With {a} (weight 1.0), {a,b} (0.7) and
        // {a,b,c} (0.5), both larger sets join the {a} cluster.
        for (const int word : set.key) {
            const auto filed = rootsByFirstWord.find(word);
            if (filed == rootsByFirstWord.end())
                continue;
            for (const std::size_t candidate : filed->second) {
                const Cluster& cluster = clusters[candidate];
                const WordSet& root = sets[static_cast<std::size_t>(cluster.members.front())];
                if (HoldsAllOf(set.key, root.key) &&
                    (under == clusters.size() || cluster.weight > clusters[under].weight))
                    under = candidate;
            }
        }
        // A set that holds no root starts its own cluster and becomes its root. front() needs a
        // word, so callers keep empty keys out.
        if (under == clusters.size()) {
            clusters.push_back({});
            rootsByFirstWord[set.key.front()].push_back(under);
        }
        clusters[under].members.push_back(index);
        clusters[under].weight += set.weight;
    }
    return clusters;
}

std::vector<WordSet> SetsOf(const QList<int>& rows, const std::vector<Key>& keys,
                            const std::vector<double>& weights) {
    std::vector<WordSet> sets;
    std::unordered_map<Key, std::size_t, KeyHash> setOf;
    for (const int row : rows) {
        const Key& key = keys[static_cast<std::size_t>(row)];
        // Sets appear in order of their first row, and each set's rows keep the order they were
        // given in.
        const auto [found, added] = setOf.try_emplace(key, sets.size());
        if (added)
            sets.push_back({key, {}, 0});
        WordSet& set = sets[found->second];
        set.rows.append(row);
        set.weight += weights[static_cast<std::size_t>(row)];
    }
    return sets;
}

QList<int> RowsOf(const Cluster& cluster, const std::vector<WordSet>& sets) {
    QList<int> rows;
    for (const int member : cluster.members)
        rows += sets[static_cast<std::size_t>(member)].rows;
    // Row numbers are ranks, so sorting puts the merged rows back in rank order.
    std::sort(rows.begin(), rows.end());
    return rows;
}

class Namer {
public:
    Namer(const QList<TopicRow>& rows, const std::vector<Key>& keys) : m_rows(rows), m_keys(keys) {}

    // The best-ranked question whose key is exactly the given one, else the best-ranked
    // question, else the best-ranked row that is not the title's own phrase, else the first.
    int Best(const QList<int>& rows, const Key& exact) const {
        int question = -1;
        int other = -1;
        // The rows are in rank order, so the first match of each kind is the best-ranked one; the
        // first exact question can return at once.
        for (const int row : rows) {
            const TopicRow& candidate = m_rows[row];
            if (candidate.role == TopicRow::Role::Question) {
                if (m_keys[static_cast<std::size_t>(row)] == exact)
                    return row;
                if (question < 0)
                    question = row;
            } else if (other < 0 && !candidate.isTitle) {
                other = row;
            }
        }
        if (question >= 0)
            return question;
        if (other >= 0)
            return other;
        // Returns -1 only for an empty list. m_rows and m_keys are held by reference, so both must
        // outlive the Namer.
        return rows.isEmpty() ? -1 : rows.front();
    }

private:
    const QList<TopicRow>& m_rows;
    const std::vector<Key>& m_keys;
};

bool HeavierPart(const TopicPart& a, const TopicPart& b) {
    if (a.weight != b.weight)
        return a.weight > b.weight;
    // Parts never have empty rows and never share a row, so the first row breaks ties.
    return a.rows.front() < b.rows.front();
}

// The parts of a topic: its rows' word sets other than the one that names the topic, the
// more specific ones under the sets they hold, heaviest first; and the rows no part holds.
void FindParts(Topic& topic, const Key& topicKey, const Key& named, const NumberedKeys& numbered,
               const std::vector<double>& weights, const Namer& namer) {
    const std::vector<Key>& keys = numbered.keys;
    QList<int> candidates;
    // Rows whose key is empty, the topic's own key or the heading row's key stay with the topic
    // itself, so no part repeats the topic or its heading.
    for (const int row : topic.rows) {
        const Key& key = keys[static_cast<std::size_t>(row)];
        if (key.empty() || key == named || key == topicKey)
            topic.ownRows.append(row);
        else
            candidates.append(row);
    }
    const std::vector<WordSet> sets = SetsOf(candidates, keys, weights);
    for (const Cluster& cluster : ClusterSets(sets)) {
        const Key& key = sets[static_cast<std::size_t>(cluster.members.front())].key;
        TopicPart part;
        part.key = numbered.Words(key);
        part.rows = RowsOf(cluster, sets);
        part.weight = cluster.weight;
        // The part is named by an exact question for its root key where one exists.
        part.heading = namer.Best(part.rows, key);
        topic.parts.append(part);
    }
    std::sort(topic.parts.begin(), topic.parts.end(), HeavierPart);
    std::sort(topic.ownRows.begin(), topic.ownRows.end());
}

double WeightOf(const QList<int>& rows, const std::vector<double>& weights) {
    double weight = 0;
    for (const int row : rows)
        weight += weights[static_cast<std::size_t>(row)];
    return weight;
}

} // namespace

// Rank 0 weighs 1, rank 3 weighs 0.5 and rank 99 weighs 0.1, so early rows count most but late
// rows still add up.
double RankWeight(int rank) {
    return 1.0 / std::sqrt(1.0 + rank);
}

QList<Topic> FindTopics(const QList<TopicRow>& rows) {
    const NumberedKeys numbered(rows);
    const std::vector<Key>& keys = numbered.keys;
    std::vector<double> weights;
    weights.reserve(static_cast<std::size_t>(rows.size()));
    Topic introduction{Topic::Kind::Introduction, {}, {}, 0, -1, {}, {}};
    Topic comparisons{Topic::Kind::Comparisons, {}, {}, 0, -1, {}, {}};
    Topic buying{Topic::Kind::Buying, {}, {}, 0, -1, {}, {}};
    QList<int> worded;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        weights.push_back(RankWeight(static_cast<int>(i)));
        const int row = static_cast<int>(i);
        // Role is checked before the key, so a comparison row with no words goes to the
        // comparisons, not the introduction.
        if (rows[i].role == TopicRow::Role::Comparison)
            comparisons.rows.append(row);
        else if (keys[static_cast<std::size_t>(i)].empty())
            introduction.rows.append(row);
        else
            worded.append(row);
    }
    const Namer namer(rows, keys);

    QList<Topic> topics;
    std::vector<Key> topicKeys; // by topic, as numbers
    const std::vector<WordSet> sets = SetsOf(worded, keys, weights);
    for (const Cluster& cluster : ClusterSets(sets)) {
        const QList<int> clusterRows = RowsOf(cluster, sets);
        // A buying row that clustered with nothing else joins the shared buying topic instead of
        // standing alone.
        if (clusterRows.size() == 1 && rows[clusterRows.front()].role == TopicRow::Role::Buying) {
            buying.rows.append(clusterRows.front());
            continue;
        }
        Topic topic;
        // topicKeys stays parallel to topics; the gathered topics below get an empty key.
        topicKeys.push_back(sets[static_cast<std::size_t>(cluster.members.front())].key);
        topic.key = numbered.Words(topicKeys.back());
        topic.rows = clusterRows;
        topics.append(topic);
    }
    // Clusters arrive in cluster order rather than rank order, so the buying rows are sorted here;
    // comparison rows were appended by index and are already sorted.
    std::sort(buying.rows.begin(), buying.rows.end());
    for (Topic* gathered : {&comparisons, &buying}) {
        if (!gathered->rows.isEmpty()) {
            topics.append(*gathered);
            topicKeys.emplace_back();
        }
    }

    for (qsizetype i = 0; i < topics.size(); ++i) {
        Topic& topic = topics[i];
        const Key& topicKey = topicKeys[static_cast<std::size_t>(i)];
        topic.weight = WeightOf(topic.rows, weights);
        topic.heading = namer.Best(topic.rows, topicKey);
        // Every topic has at least one row, so heading is a valid index here.
        const Key& named = keys[static_cast<std::size_t>(topic.heading)];
        FindParts(topic, topicKey, named, numbered, weights, namer);
    }
    // No row is in two topics, so the first-row tie-break gives a total order.
    std::sort(topics.begin(), topics.end(), [](const Topic& a, const Topic& b) {
        if (a.weight != b.weight)
            return a.weight > b.weight;
        return a.rows.front() < b.rows.front();
    });
    // The introduction is added after sorting so it always comes first. All its keys are empty, so
    // it has no parts and every row is one of its own rows.
    if (!introduction.rows.isEmpty()) {
        introduction.weight = WeightOf(introduction.rows, weights);
        introduction.heading = namer.Best(introduction.rows, Key());
        introduction.ownRows = introduction.rows;
        topics.prepend(introduction);
    }
    return topics;
}

} // namespace textout
