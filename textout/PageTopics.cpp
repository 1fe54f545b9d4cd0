#include "textout/PageTopics.h"

#include "analysis/Analyzer.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

namespace textout {

namespace {

using Key = QStringList; // sorted, each stem once

Key Normalised(QStringList key) {
    std::sort(key.begin(), key.end());
    key.erase(std::unique(key.begin(), key.end()), key.end());
    return key;
}

// Whether the larger key holds every word of the smaller one, and more.
bool HoldsAllOf(const Key& larger, const Key& smaller) {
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
    std::unordered_map<QString, std::vector<std::size_t>, analysis::WordHash> rootsByFirstWord;
    for (const int index : order) {
        const WordSet& set = sets[static_cast<std::size_t>(index)];
        std::size_t under = clusters.size();
        for (const QString& word : set.key) {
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
    std::unordered_map<QString, std::size_t, analysis::WordHash> setOf;
    for (const int row : rows) {
        const Key& key = keys[static_cast<std::size_t>(row)];
        const auto [found, added] = setOf.try_emplace(key.join(u'\x1F'), sets.size());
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
        return rows.isEmpty() ? -1 : rows.front();
    }

private:
    const QList<TopicRow>& m_rows;
    const std::vector<Key>& m_keys;
};

bool HeavierPart(const TopicPart& a, const TopicPart& b) {
    if (a.weight != b.weight)
        return a.weight > b.weight;
    return a.rows.front() < b.rows.front();
}

// The parts of a topic: its rows' word sets other than the one that names the topic, the
// more specific ones under the sets they hold, heaviest first; and the rows no part holds.
void FindParts(Topic& topic, const Key& named, const std::vector<Key>& keys,
               const std::vector<double>& weights, const Namer& namer) {
    QList<int> inParts;
    QList<int> candidates;
    for (const int row : topic.rows) {
        const Key& key = keys[static_cast<std::size_t>(row)];
        if (key.isEmpty() || key == named || key == topic.key)
            topic.ownRows.append(row);
        else
            candidates.append(row);
    }
    const std::vector<WordSet> sets = SetsOf(candidates, keys, weights);
    for (const Cluster& cluster : ClusterSets(sets)) {
        TopicPart part;
        part.key = sets[static_cast<std::size_t>(cluster.members.front())].key;
        part.rows = RowsOf(cluster, sets);
        part.weight = cluster.weight;
        part.heading = namer.Best(part.rows, part.key);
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

double RankWeight(int rank) {
    return 1.0 / std::sqrt(1.0 + rank);
}

QList<Topic> FindTopics(const QList<TopicRow>& rows) {
    std::vector<Key> keys;
    std::vector<double> weights;
    keys.reserve(static_cast<std::size_t>(rows.size()));
    weights.reserve(static_cast<std::size_t>(rows.size()));
    Topic introduction{Topic::Kind::Introduction, {}, {}, 0, -1, {}, {}};
    Topic comparisons{Topic::Kind::Comparisons, {}, {}, 0, -1, {}, {}};
    Topic buying{Topic::Kind::Buying, {}, {}, 0, -1, {}, {}};
    QList<int> worded;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        keys.push_back(Normalised(rows[i].key));
        weights.push_back(RankWeight(static_cast<int>(i)));
        const int row = static_cast<int>(i);
        if (rows[i].role == TopicRow::Role::Comparison)
            comparisons.rows.append(row);
        else if (keys.back().isEmpty())
            introduction.rows.append(row);
        else
            worded.append(row);
    }
    const Namer namer(rows, keys);

    QList<Topic> topics;
    const std::vector<WordSet> sets = SetsOf(worded, keys, weights);
    for (const Cluster& cluster : ClusterSets(sets)) {
        const QList<int> clusterRows = RowsOf(cluster, sets);
        if (clusterRows.size() == 1 && rows[clusterRows.front()].role == TopicRow::Role::Buying) {
            buying.rows.append(clusterRows.front());
            continue;
        }
        Topic topic;
        topic.key = sets[static_cast<std::size_t>(cluster.members.front())].key;
        topic.rows = clusterRows;
        topics.append(topic);
    }
    std::sort(buying.rows.begin(), buying.rows.end());
    for (Topic* gathered : {&comparisons, &buying}) {
        if (!gathered->rows.isEmpty())
            topics.append(*gathered);
    }

    for (Topic& topic : topics) {
        topic.weight = WeightOf(topic.rows, weights);
        topic.heading = namer.Best(topic.rows, topic.key);
        const Key& named = keys[static_cast<std::size_t>(topic.heading)];
        FindParts(topic, named, keys, weights, namer);
    }
    std::sort(topics.begin(), topics.end(), [](const Topic& a, const Topic& b) {
        if (a.weight != b.weight)
            return a.weight > b.weight;
        return a.rows.front() < b.rows.front();
    });
    if (!introduction.rows.isEmpty()) {
        introduction.weight = WeightOf(introduction.rows, weights);
        introduction.heading = namer.Best(introduction.rows, {});
        introduction.ownRows = introduction.rows;
        topics.prepend(introduction);
    }
    return topics;
}

} // namespace textout
